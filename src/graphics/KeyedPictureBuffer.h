#pragma once

#include <memory>

#include "graphics/PixelBuffer.h"

class TSpriteDef;

// The picture buffer of the renderers that draw blue-first, top-down 4-byte pictures: the size
// of the description's cutting rectangle, rows packed, keyed at the description's transparent
// point when it has one. Null, with a log line naming the renderer, for an empty or too large
// picture.
std::unique_ptr<TPixelBuffer> newKeyedPictureBuffer(const TSpriteDef& description, const char* renderer);
