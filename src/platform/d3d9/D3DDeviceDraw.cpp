/*
 * Turns vertex data, passed directly or read from the bound stream and index buffers, into pixels
 * on the current render target. Each draw call first validates the scene, format and ranges, then
 * fetches its vertices as screen positions in the current FVF, and last hands them to a rasterizer
 * built from a snapshot of the device states. Points take their own path because each one becomes
 * a quad. States, stream and viewport are read at the time of the call, so they must be set before
 * it, and a rejected call draws nothing.
 */
#include <algorithm>
#include <cstring>

#include "platform/d3d9/D3DDevice.h"
#include "platform/d3d9/D3DPlatform.h"
#include "platform/d3d9/Rasterizer.h"

// Vertex fetch, transformation and the draw calls of the device.

namespace {

// Indices are 16-bit; the byte pairs joined in drawIndexedPrimitive rely on this size.
constexpr int kIndexBytes = 2;

// Copies the bytes because vertex data carries no alignment guarantee, so a cast to a float
// pointer could be undefined behaviour.
float readFloat(const std::uint8_t* p) {
    float value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

std::uint32_t readWord(const std::uint8_t* p) {
    std::uint32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Row-vector order: multiply(a, b) applies a first and b second, which is why fetchVertices passes
// world, then view, then projection.
TD3DMatrix multiply(const TD3DMatrix& a, const TD3DMatrix& b) {
    TD3DMatrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    }
    return out;
}

// Smallest stride the format allows, counting each texture set as two floats. Pretransformed
// position, diffuse and one set give 16 + 4 + 8 = 28. It must agree with the fields fetchVertices
// reads, since the draw calls use it to keep those reads inside a vertex.
int vertexBytes(std::uint32_t fvf) {
    int bytes = (fvf & D3DFvf::kXyzRhw) ? 16 : 12;
    if (fvf & D3DFvf::kPSize) bytes += 4;
    if (fvf & D3DFvf::kDiffuse) bytes += 4;
    if (fvf & D3DFvf::kSpecular) bytes += 4;
    return bytes + 8 * int((fvf & D3DFvf::kTexCountMask) >> D3DFvf::kTexCountShift);
}

// Vertices that count primitives of a type take.
int verticesFor(TD3DPrimitive type, int count) {
    switch (type) {
    case TD3DPrimitive::PointList: return count;
    case TD3DPrimitive::LineList: return count * 2;
    case TD3DPrimitive::LineStrip: return count + 1;
    case TD3DPrimitive::TriangleList: return count * 3;
    default: return count + 2;
    }
}

}  // namespace

// Textures are passed as pointers to their pixels, not copies, so the state is built anew for each
// draw and should not outlive it. The magnification filter alone decides whether a stage samples
// linearly.
TRasterState TD3DDevice::rasterState() const {
    using R = TD3DRenderState;
    TRasterState state;
    state.alphaBlend = renderStates_[int(R::AlphaBlendEnable)] != 0;
    state.srcBlend = TD3DBlend(renderStates_[int(R::SrcBlend)]);
    state.destBlend = TD3DBlend(renderStates_[int(R::DestBlend)]);
    state.cull = TD3DCull(renderStates_[int(R::CullMode)]);
    for (int stage = 0; stage < kD3DStageCount; ++stage) {
        std::copy(std::begin(stageStates_[stage]), std::end(stageStates_[stage]), state.stages[stage].state);
        state.stages[stage].texture = textures_[stage] ? &textures_[stage]->pixels() : nullptr;
        state.stages[stage].linearFilter =
            samplerStates_[stage][int(TD3DSamplerState::MagFilter)] == std::uint32_t(TD3DFilter::Linear);
    }
    return state;
}

// Conditions common to all draw calls. An fvf of 0 means no vertex format is set, so the data
// could not be read.
TD3DResult TD3DDevice::checkDraw(TD3DPrimitive, int count) const {
    if (!inScene_ || count <= 0 || !renderTarget_ || fvf_ == 0) return D3DResult::kInvalidCall;
    return D3DResult::kOk;
}

// Reads n vertices from data (stride bytes apart) in the current format, transformed to
// screen positions; false when the format has no position.
bool TD3DDevice::fetchVertices(const std::uint8_t* data, int stride, int first, int n,
                               std::vector<TRasterVertex>& out, std::vector<float>& sizes) const {
    const bool pretransformed = (fvf_ & D3DFvf::kXyzRhw) != 0;
    const TD3DMatrix transform =
        multiply(multiply(transforms_[int(TD3DTransform::World)], transforms_[int(TD3DTransform::View)]),
                 transforms_[int(TD3DTransform::Projection)]);
    const int texSets = int((fvf_ & D3DFvf::kTexCountMask) >> D3DFvf::kTexCountShift);
    out.assign(std::size_t(n), TRasterVertex());
    // Size for points whose format carries none.
    sizes.assign(std::size_t(n), 1.0f);
    for (int i = 0; i < n; ++i) {
        // Each vertex starts from its own stride multiple, so a stride larger than the format
        // simply skips the extra bytes. The fields below must be read in FVF order: position,
        // point size, diffuse, specular, texture sets.
        const std::uint8_t* p = data + std::size_t(first + i) * stride;
        TRasterVertex& v = out[std::size_t(i)];
        const float x = readFloat(p), y = readFloat(p + 4), z = readFloat(p + 8);
        p += 12;
        if (pretransformed) {
            v.x = x, v.y = y, v.z = z, v.rhw = readFloat(p);
            p += 4;
        } else {
            float clip[4];
            for (int c = 0; c < 4; ++c) {
                // The position is a row vector with an implied w of 1, so row 3 of the matrix adds
                // the translation.
                clip[c] = x * transform.m[0][c] + y * transform.m[1][c] + z * transform.m[2][c] + transform.m[3][c];
            }
            // Inside means w > 0 and 0 <= z <= w. Outside vertices are only flagged here; nothing
            // is cut at the planes, and the draw loops below drop a primitive that has a flagged
            // vertex.
            v.clipped = clip[3] <= 0 || clip[2] < 0 || clip[2] > clip[3];
            // The substitute 1 avoids dividing by zero or a negative w for a vertex already
            // flagged as clipped.
            const float w = clip[3] > 0 ? clip[3] : 1.0f;
            // Maps -1..1 to the viewport: with x 0 and width 640, a clip x/w of 0 gives (0 + 1) *
            // 0.5 * 640 = 320. The y line is mirrored because screen rows grow downwards.
            v.x = float(viewport_.x) + (clip[0] / w + 1) * 0.5f * float(viewport_.width);
            v.y = float(viewport_.y) + (1 - clip[1] / w) * 0.5f * float(viewport_.height);
            v.z = clip[2] / w;
            v.rhw = 1 / w;
        }
        if (fvf_ & D3DFvf::kPSize) sizes[std::size_t(i)] = readFloat(p), p += 4;
        if (fvf_ & D3DFvf::kDiffuse) v.diffuse = readWord(p), p += 4;
        if (fvf_ & D3DFvf::kSpecular) v.specular = readWord(p), p += 4;
        // Two texture sets are kept; further ones in the format are passed over by the stride.
        for (int s = 0; s < texSets && s < 2; ++s, p += 8) v.u[s] = readFloat(p), v.v[s] = readFloat(p + 4);
    }
    return true;
}

// Draws each point as a screen-aligned square around its centre. The callers count the draw, as
// this method does not.
void TD3DDevice::drawPoints(const std::vector<TRasterVertex>& vertices, const std::vector<float>& sizes, int count) {
    using R = TD3DRenderState;
    TRasterState state = rasterState();
    // Points have no facing, so the cull mode meant for triangles must not remove them.
    state.cull = TD3DCull::None;
    TRasterizer rasterizer(renderTarget_->pixels(), state);
    const bool sprite = renderStates_[int(R::PointSpriteEnable)] != 0;
    const bool scaled = renderStates_[int(R::PointScaleEnable)] != 0;
    for (int i = 0; i < count; ++i) {
        const TRasterVertex& centre = vertices[std::size_t(i)];
        if (centre.clipped) continue;
        // With the default scale factors (1, 0, 0) a scaled point is the viewport's height
        // times its size.
        float size = scaled ? float(viewport_.height) * sizes[std::size_t(i)] : sizes[std::size_t(i)];
        size = std::min(size, platform_.faults().caps.maxPointSize);
        const float half = size / 2;
        TRasterVertex corner[4] = {centre, centre, centre, centre};
        // Corners run bottom left, top left, bottom right, top right, the strip order of the quad.
        // A size of 8 at (100, 50) gives (96, 54), (96, 46), (104, 54), (104, 46).
        const float xs[4] = {-half, -half, half, half}, ys[4] = {half, -half, half, -half};
        for (int c = 0; c < 4; ++c) {
            corner[c].x = centre.x + xs[c];
            corner[c].y = centre.y + ys[c];
            // Sprites spread the whole texture over the square, with v 0 at the top; other points
            // keep the centre's coordinates at all four corners.
            if (sprite) corner[c].u[0] = xs[c] < 0 ? 0.0f : 1.0f, corner[c].v[0] = ys[c] < 0 ? 0.0f : 1.0f;
        }
        rasterizer.drawQuadStrip(corner[0], corner[1], corner[2], corner[3]);
    }
}

void TD3DDevice::drawVertices(TD3DPrimitive type, const std::vector<TRasterVertex>& v, int count) {
    ++counters_.draws;
    const TRasterState state = rasterState();
    TRasterizer rasterizer(renderTarget_->pixels(), state);
    const auto triangle = [&](int a, int b, int c) {
        if (!v[a].clipped && !v[b].clipped && !v[c].clipped) rasterizer.drawTriangle(v[a], v[b], v[c]);
    };
    switch (type) {
    case TD3DPrimitive::TriangleStrip:
        // A strip of two triangles has exactly four vertices and goes out as one quad. If one of
        // them is clipped, the loop below still draws whichever triangle is whole.
        if (count == 2 && !v[0].clipped && !v[1].clipped && !v[2].clipped && !v[3].clipped) {
            rasterizer.drawQuadStrip(v[0], v[1], v[2], v[3]);
            return;
        }
        // Odd triangles swap their first two vertices, as a strip alternates its winding: triangle
        // 1 is (2, 1, 3). Without the swap, culling would drop every other triangle.
        for (int i = 0; i < count; ++i) (i % 2) ? triangle(i + 1, i, i + 2) : triangle(i, i + 1, i + 2);
        return;
    case TD3DPrimitive::TriangleList: rasterizer.drawTriangles(v.data(), count); return;
    case TD3DPrimitive::TriangleFan:
        for (int i = 0; i < count; ++i) triangle(0, i + 1, i + 2);
        return;
    case TD3DPrimitive::LineList:
    case TD3DPrimitive::LineStrip: {
        // A list takes separate pairs (0-1, 2-3), while a strip shares end points (0-1, 1-2).
        const int step = type == TD3DPrimitive::LineList ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            const TRasterVertex& a = v[std::size_t(i * step)];
            const TRasterVertex& b = v[std::size_t(i * step + 1)];
            if (!a.clipped && !b.clipped) rasterizer.drawLine(a, b);
        }
        return;
    }
    default: return;
    }
}

// The length of the caller's memory is unknown here: it must hold verticesFor(type, count)
// vertices at the given stride.
TD3DResult TD3DDevice::drawPrimitiveUP(TD3DPrimitive type, int count, const void* vertices, int stride) {
    const TD3DResult allowed = checkDraw(type, count);
    if (d3dFailed(allowed)) return allowed;
    if (!vertices || stride < vertexBytes(fvf_)) return D3DResult::kInvalidCall;
    std::vector<TRasterVertex> fetched;
    std::vector<float> sizes;
    fetchVertices(static_cast<const std::uint8_t*>(vertices), stride, 0, verticesFor(type, count), fetched, sizes);
    if (type == TD3DPrimitive::PointList) {
        ++counters_.draws;
        drawPoints(fetched, sizes, count);
    } else {
        drawVertices(type, fetched, count);
    }
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::drawPrimitive(TD3DPrimitive type, int startVertex, int count) {
    const TD3DResult allowed = checkDraw(type, count);
    if (d3dFailed(allowed)) return allowed;
    const int n = verticesFor(type, count);
    // The range must end within the buffer: offset 64, stride 28, start 2 and 3 vertices need 64 +
    // 5 * 28 = 204 bytes.
    if (!stream_ || streamStride_ < vertexBytes(fvf_) || startVertex < 0 ||
        streamOffset_ + std::int64_t(startVertex + n) * streamStride_ > stream_->getLength()) {
        return D3DResult::kInvalidCall;
    }
    std::vector<TRasterVertex> fetched;
    std::vector<float> sizes;
    fetchVertices(stream_->data() + streamOffset_, streamStride_, startVertex, n, fetched, sizes);
    if (type == TD3DPrimitive::PointList) {
        ++counters_.draws;
        drawPoints(fetched, sizes, count);
    } else {
        drawVertices(type, fetched, count);
    }
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::drawIndexedPrimitive(TD3DPrimitive type, int baseVertex, int minIndex, int vertexCount,
                                            int startIndex, int count) {
    const TD3DResult allowed = checkDraw(type, count);
    if (d3dFailed(allowed)) return allowed;
    const int indexCount = verticesFor(type, count);
    if (type != TD3DPrimitive::TriangleList || !stream_ || !indices_ || streamStride_ < vertexBytes(fvf_) ||
        baseVertex < 0 || minIndex < 0 || vertexCount <= 0 || startIndex < 0 ||
        std::int64_t(startIndex + indexCount) * kIndexBytes > indices_->getLength() ||
        streamOffset_ + std::int64_t(baseVertex + minIndex + vertexCount) * streamStride_ > stream_->getLength()) {
        return D3DResult::kInvalidCall;
    }
    std::vector<TRasterVertex> fetched;
    std::vector<float> sizes;
    // Transforms just the declared vertex range, once per vertex however often the indices repeat
    // it.
    fetchVertices(stream_->data() + streamOffset_, streamStride_, baseVertex + minIndex, vertexCount, fetched, sizes);
    std::vector<TRasterVertex> listed;
    listed.reserve(std::size_t(indexCount));
    const std::uint8_t* indexBytes = indices_->data() + std::size_t(startIndex) * kIndexBytes;
    for (int i = 0; i < indexCount; ++i) {
        // Indices are stored low byte first and count from baseVertex, so subtracting minIndex
        // gives the place in the fetched range. With minIndex 4, index 6 is entry 2.
        const int index = (indexBytes[2 * i] | indexBytes[2 * i + 1] << 8) - minIndex;
        // An index outside the declared range fails the whole call before anything is drawn.
        if (index < 0 || index >= vertexCount) return D3DResult::kInvalidCall;
        listed.push_back(fetched[std::size_t(index)]);
    }
    // The indices are now expanded into a plain triangle list, three entries per triangle.
    drawVertices(type, listed, count);
    return D3DResult::kOk;
}
