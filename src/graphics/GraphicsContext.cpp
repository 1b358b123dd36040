/*
 * Holds the process-wide context, which makes its picture loader and codec table only when first
 * asked for them.
 */
#include "graphics/GraphicsContext.h"

#include "graphics/GraphicsPictureLoader.h"
#include "graphics/codecs/ImageCodecs.h"

namespace {

// Constant-initialised, so that it exists before and after every other object of the process.
TGraphicsContext context;

}  // namespace

TGraphicsContext& TGraphicsContext::get() {
    return context;
}

TGraphicsContext::~TGraphicsContext() {
    // Members are destroyed after this body, and the loader's destructor calls forget on this
    // context, which then finds current_ already null.
    current_ = nullptr;
}

TGraphicsPictureLoader& TGraphicsContext::getPictureLoader() {
    if (!pictureLoader_) pictureLoader_ = std::make_unique<TGraphicsPictureLoader>();
    return *pictureLoader_;
}

TImageCodecs& TGraphicsContext::getCodecs() {
    if (!codecs_) codecs_ = std::make_unique<TImageCodecs>();
    return *codecs_;
}

// References handed out earlier by getPictureLoader and getCodecs dangle after this call.
void TGraphicsContext::reset() {
    current_ = nullptr;
    pictureLoader_.reset();
    codecs_.reset();
}

void TGraphicsContext::forget(const TGraphics& renderer) {
    if (current_ == &renderer) current_ = nullptr;
}
