#include "schema/PictureHeaderService.h"

namespace {

// Until a picture layer installs its service, old pictures keep what their files stored.
class TNoPictureHeaders : public TPictureHeaderService {
public:
    bool fillDefFromPcx(TSpriteDef&) override { return false; }
};

TNoPictureHeaders noHeaders;
TPictureHeaderService* installed = nullptr;

}  // namespace

TPictureHeaderService& currentPictureHeaders() {
    return installed != nullptr ? *installed : noHeaders;
}

void setPictureHeaders(TPictureHeaderService* service) {
    installed = service;
}
