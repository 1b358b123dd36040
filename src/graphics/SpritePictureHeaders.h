#pragma once

#include "schema/PictureHeaderService.h"

// Reads old games' picture headers for the format upgrade with a runtime sprite, through the
// codec that the file's extension names. Game loads take one as a parameter.
class TSpritePictureHeaders : public TPictureHeaderService {
public:
    bool fillDefFromPcx(TSpriteDef& description) override;
};
