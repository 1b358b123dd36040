/*
 * Keeps pictures as tiles on shared texture pages and draws them as screen-space quads, one for
 * each visible tile. createSprite reserves the tiles through pages_, copies the pixels in and
 * gives the caller a raw handle, which destroySprite later takes back. drawSprite needs an open
 * scene; it sets the states once and then clips and scales each tile against the source area.
 * Textures themselves are made by createTexture and dropped by releaseTexture.
 */
#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "graphics/KeyedPictureBuffer.h"
#include "store/SpriteDef.h"
#include "graphics/d3d9/GraphicsD3D.h"
#include "platform/d3d9/D3DDevice.h"

// Pictures, sprites and texture pages of the Direct3D back end.

namespace {

// One pre-transformed, textured vertex of a sprite quad.
struct TSpriteVertex {
    // Six floats in the order the vertex format demands. The positions are already in screen
    // pixels, with rhw at 1, so no matrix is applied.
    float x, y, z, rhw, u, v;
};

TD3DTexture* pageTexture(const TTexturePages& pages, int page) {
    return static_cast<TD3DTexture*>(pages.getPage(page).texture);
}

// Copies a row of 4-byte pixels; keyed rows get alpha 0 where the picture loader marked the
// key colour (alpha 0) and 255 everywhere else.
void copyRow(std::uint8_t* to, const std::uint8_t* from, int pixels, bool keyed) {
    if (!keyed) {
        std::memcpy(to, from, std::size_t(pixels) * 4);
        return;
    }
    for (int i = 0; i < pixels; ++i, to += 4, from += 4) {
        std::memcpy(to, from, 3);
        to[3] = from[3] == 0 ? 0 : 255;
    }
}

}  // namespace

std::unique_ptr<TPixelBuffer> TGraphicsD3D::createPictureBuffer(const TSpriteDef& description, bool) {
    return newKeyedPictureBuffer(description, "TGraphicsD3D");
}

bool TGraphicsD3D::createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool ownTexture, bool alphaChannel) {
    if (picture.bytesPerPixel != 4 || !picture.hasPixels()) return false;
    // Until release() below, the unique_ptr frees the record if no room can be found on the pages.
    auto sprite = std::make_unique<TD3DSpriteHandle>();
    sprite->width = picture.width;
    sprite->height = picture.height;
    sprite->alpha = alphaChannel;
    if (!pages_.allocateImage(picture.width, picture.height, *sprite, ownTexture)) return false;
    const bool keyed = picture.hasKeyPixel();
    // A key pixel forces alpha on even if the caller did not ask for it, because copyRow expresses
    // the key colour as alpha 0.
    if (keyed) sprite->alpha = true;
    for (const TTextureTile& tile : sprite->tiles) copyTile(tile, picture, keyed);
    // Ownership passes to the caller here, and destroySprite has to be called to end it.
    handle = sprite.release();
    return true;
}

void TGraphicsD3D::copyTile(const TTextureTile& tile, const TPixelBuffer& picture, bool keyed) {
    TD3DTexture* texture = pageTexture(pages_, tile.page);
    const TD3DRect area{tile.pageRect.left, tile.pageRect.top, tile.pageRect.right, tile.pageRect.bottom};
    TD3DLockedRect locked;
    TD3DResult result = texture->lockRect(0, locked, &area, 0);
    if (d3dFailed(result)) {
        logPrintf("  ERROR: Could not lock sprite-part\n");
        logDxError(result);
        return;
    }
    for (int r = 0; r < tile.y1 - tile.y0; ++r) {
        // locked.bits is the corner of the tile's area on the page, so target rows count from 0,
        // while the picture is read from the tile's own offset (x0, y0).
        copyRow(locked.bits + std::size_t(r) * locked.pitch, picture.getRow(tile.y0 + r) + tile.x0 * 4,
                tile.x1 - tile.x0, keyed);
    }
    result = texture->unlockRect(0);
    if (d3dFailed(result)) {
        logPrintf("  ERROR: Could not unlock sprite-part\n");
        logDxError(result);
    }
}

bool TGraphicsD3D::drawSprite(TPictureHandle handle, int, int, bool, const TRect& source, const TRect& destination) {
    if (!checkDevice() || !sceneOpen_ || !handle) return false;
    const auto& sprite = *static_cast<const TD3DSpriteHandle*>(handle);
    spriteBlock_.alphaBlending = sprite.alpha;
    // The same block object may now hold another alpha setting than at its last use, so it must
    // not pass for the block already applied.
    lastBlock_ = nullptr;
    applyStateBlock(spriteBlock_);
    setTransformMode(1);
    // The caller's source edges are inclusive: 0 to 31 becomes 0 to 32, which gives a width of 32
    // by plain subtraction.
    const TRect area{source.left, source.top, source.right + 1, source.bottom + 1};
    for (const TTextureTile& tile : sprite.tiles) {
        const TD3DResult result = device_->setFVF(D3DFvf::kXyzRhw | D3DFvf::kTex1);
        if (d3dFailed(result)) {
            logPrintf("  ERROR: SetFVF failed\n");
            logDxError(result);
            return false;
        }
        drawSpriteTile(tile, area, destination);
    }
    return true;
}

// source has exclusive right and bottom edges, destination inclusive ones.
void TGraphicsD3D::drawSpriteTile(const TTextureTile& tile, const TRect& source, const TRect& destination) {
    const int left = std::max(tile.x0, source.left), right = std::min(tile.x1, source.right);
    const int top = std::max(tile.y0, source.top), bottom = std::min(tile.y1, source.bottom);
    // A tile wholly outside the source area has nothing to show.
    if (left >= right || top >= bottom) return;
    const float sw = float(source.right - source.left), sh = float(source.bottom - source.top);
    const float dw = float(destination.right - destination.left + 1);
    const float dh = float(destination.bottom - destination.top + 1);
    // A source 64 wide drawn to columns 100 to 227 is scaled by 2, so a tile covering 32 to 64
    // runs from 163.5 to 227.5. Direct3D 9 has pixel centres at whole coordinates; the half pixel
    // lines texels up with them.
    const float xL = float(destination.left) + dw * float(left - source.left) / sw - 0.5f;
    const float xR = float(destination.left) + dw * float(right - source.left) / sw - 0.5f;
    const float yT = float(destination.top) + dh * float(top - source.top) / sh - 0.5f;
    const float yB = float(destination.top) + dh * float(bottom - source.top) / sh - 0.5f;
    const TTexturePage& page = pages_.getPage(tile.page);
    // The visible part's offset in the tile is added to the tile's place on the page. With left
    // 80, x0 64, u 16 and a page 256 wide, uL is 32 / 256 = 0.125.
    const float uL = (float(left - tile.x0) + tile.u) / page.width, uR = (float(right - tile.x0) + tile.u) / page.width;
    const float vT = (float(top - tile.y0) + tile.v) / page.height, vB = (float(bottom - tile.y0) + tile.v) / page.height;
    // The order of the corners is that of a triangle strip: bottom left, top left, bottom right,
    // top right.
    const TSpriteVertex quad[4] = {
        {xL, yB, 0, 1, uL, vB}, {xL, yT, 0, 1, uL, vT}, {xR, yB, 0, 1, uR, vB}, {xR, yT, 0, 1, uR, vT}};
    setTexture(pageTexture(pages_, tile.page), 0);
    const TD3DResult result = device_->drawPrimitiveUP(TD3DPrimitive::TriangleStrip, 2, quad, sizeof(TSpriteVertex));
    if (d3dFailed(result)) {
        logPrintf("  ERROR: DrawPrimitive failed\n");
        logDxError(result);
    }
}

void TGraphicsD3D::destroySprite(TPictureHandle handle) {
    // Takes back the ownership that createSprite gave away and hands it to pages_. The handle must
    // not be used afterwards.
    pages_.freeImage(std::unique_ptr<TTiledImage>(static_cast<TD3DSpriteHandle*>(handle)));
}

bool TGraphicsD3D::createTexture(int width, int height, TTextureHandle& texture) {
    TD3DTexture* made = nullptr;
    // A missing device is turned into an error code, so it is logged and reported like a failed
    // call. The managed pool lets the texture outlive a device reset.
    const TD3DResult result =
        device_ ? device_->createTexture(width, height, 1, 0, TD3DFormat::A8R8G8B8, TD3DPool::Managed, made)
                : D3DResult::kInvalidCall;
    if (d3dFailed(result)) {
        logPrintf("  ERROR: CreateTexture failed\n");
        logDxError(result);
        return false;
    }
    texture = made;
    return true;
}

void TGraphicsD3D::releaseTexture(TTextureHandle& texture) {
    if (texture) static_cast<TD3DTexture*>(texture)->release();
    // Clearing the caller's handle makes a second call harmless, as a null handle is skipped.
    texture = nullptr;
}
