/*
 * Provides one shared service, built on first use, that refuses each request.
 */
#include "schema/PictureHeaderService.h"

namespace {

class TNoPictureHeaders : public TPictureHeaderService {
public:
    bool fillDefFromPcx(TSpriteDef&) override { return false; }
};

}  // namespace

TPictureHeaderService& noPictureHeaders() {
    static TNoPictureHeaders none;
    return none;
}
