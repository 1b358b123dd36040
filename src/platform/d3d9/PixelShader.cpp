/*
 * Computes the colour of one pixel from its interpolated inputs and blends it with what the target
 * holds. The constructor turns the stage states into compact plans once, so that the work per
 * pixel needs no state lookups for operations and arguments. shade then samples each textured
 * stage and feeds its result to the next, and blend combines the final colour with the
 * destination. Operations changed in the state after construction are not seen, whereas textures,
 * filters and blend settings are read through the kept reference, so the state must outlive the
 * shader.
 */
#include "platform/d3d9/PixelShader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <emmintrin.h>

#include "platform/d3d9/PixelSurface.h"

namespace {

// Spreads the four bytes over the low four 16-bit lanes, blue lowest; the upper lanes are 0.
__m128i widened(std::uint32_t colour) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(colour)), _mm_setzero_si128());
}

// mulChannel of every channel at once in 16-bit lanes, where a x b + 128 and its sum with its
// top byte still fit.
__m128i mulChannels(__m128i a, __m128i b) {
    // For 128 x 128 the sum is 16512, adding its top byte 64 gives 16576, and the shift leaves 64,
    // as 64.25 rounds. Lanes must hold 0 to 255: the largest case, 65153 + 254, just fits in 16
    // bits.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

std::uint32_t narrowed(__m128i lanes) {
    // The pack clamps each lane to 0 to 255, so a sum of 300 becomes 255 instead of spilling into
    // the next channel.
    return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, _mm_setzero_si128())));
}

std::uint32_t modulate(std::uint32_t a, std::uint32_t b) {
    return narrowed(mulChannels(widened(a), widened(b)));
}

// a x fa + b x fb per channel, each product rounded, the sum held at 255 (by the saturating
// narrowing).
std::uint32_t mixChannels(std::uint32_t a, std::uint32_t fa, std::uint32_t b, std::uint32_t fb) {
    return narrowed(_mm_add_epi16(mulChannels(widened(a), widened(fa)), mulChannels(widened(b), widened(fb))));
}

// int(std::floor(value)) without the library's floor, which without SSE4.1 takes several
// masking steps; the same for every float in range.
int floorToInt(float value) {
    // The conversion truncates towards zero, so -0.25 gives 0, which is above the value and is
    // corrected to -1. INT_MIN is left as it is because subtracting 1 would overflow.
    const int i = int(value);
    return float(i) > value && i != INT_MIN ? i - 1 : i;
}

int wrap(int i, int size) {
    // As unsigned, a negative index becomes huge, so one comparison catches both ends and the
    // common case skips the division. With size 64, -1 leaves remainder -1 and wraps to 63. The
    // size must be positive.
    if (unsigned(i) < unsigned(size)) return i;
    const int r = i % size;
    return r < 0 ? r + size : r;
}

// The channels of a colour as floats, blue in the lowest lane.
__m128 channels(std::uint32_t colour) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(int(colour));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

std::uint32_t bilinear(const TPixelSurface& texture, float u, float v) {
    // Texel centres lie at half positions, hence the -0.5. With width 4, u = 0.5 gives 1.5, an
    // equal mix of texels 1 and 2; u = 0 gives -0.5, an equal mix of texel -1, wrapped to 3, and
    // texel 0.
    const float fx = u * float(texture.width()) - 0.5f;
    const float fy = v * float(texture.height()) - 0.5f;
    const int x0 = floorToInt(fx);
    const int y0 = floorToInt(fy);
    const float ax = fx - float(x0);
    const float ay = fy - float(y0);
    const int xs[2] = {wrap(x0, texture.width()), wrap(x0 + 1, texture.width())};
    const int ys[2] = {wrap(y0, texture.height()), wrap(y0 + 1, texture.height())};
    const std::uint32_t texels[4] = {texture.readArgb(xs[0], ys[0]), texture.readArgb(xs[1], ys[0]),
                                     texture.readArgb(xs[0], ys[1]), texture.readArgb(xs[1], ys[1])};
    // The four channels side by side, each lane the same float operations as one channel alone.
    const __m128 left = _mm_set1_ps(1 - ax), right = _mm_set1_ps(ax);
    const __m128 top = _mm_add_ps(_mm_mul_ps(channels(texels[0]), left), _mm_mul_ps(channels(texels[1]), right));
    const __m128 bottom = _mm_add_ps(_mm_mul_ps(channels(texels[2]), left), _mm_mul_ps(channels(texels[3]), right));
    const __m128 mixed = _mm_add_ps(_mm_mul_ps(top, _mm_set1_ps(1 - ay)), _mm_mul_ps(bottom, _mm_set1_ps(ay)));
    // Rounded as roundChannel does: plus a half in double, then truncated.
    const __m128d half = _mm_set1_pd(0.5);
    const __m128i low = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(mixed), half));
    // The conversion to double takes the two low lanes, so movehl first brings the upper two down.
    const __m128i high = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(mixed, mixed)), half));
    const __m128i words = _mm_unpacklo_epi64(low, high);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(words, words), _mm_setzero_si128());
    return std::uint32_t(_mm_cvtsi128_si32(bytes));
}

// The slots of a stage's inputs (see TStageInputs).
constexpr std::uint32_t kTextureSlot = 0;
// The slot numbers must match the order in which shade fills TStageInputs.
constexpr std::uint32_t kCurrentSlot = 1;
constexpr std::uint32_t kDiffuseSlot = 2;
constexpr std::uint32_t kSpecularSlot = 3;

// Where the stage inputs hold an argument; any other argument reads the current colour.
std::uint32_t inputSlot(std::uint32_t arg) {
    switch (arg) {
    case D3DTa::kTexture: return kTextureSlot;
    case D3DTa::kDiffuse: return kDiffuseSlot;
    case D3DTa::kSpecular: return kSpecularSlot;
    default: return kCurrentSlot;
    }
}

// Answers one factor per channel, packed like a colour. Multiplying by 0x01010101 copies the alpha
// into all four bytes: 0x80 becomes 0x80808080.
std::uint32_t blendFactor(TD3DBlend blend, std::uint32_t source, std::uint32_t dest) {
    switch (blend) {
    case TD3DBlend::Zero: return 0;
    case TD3DBlend::SrcAlpha: return (source >> 24) * 0x01010101u;
    case TD3DBlend::InvSrcAlpha: return (255 - (source >> 24)) * 0x01010101u;
    // Inverting the bits gives 255 - c in each channel, alpha included.
    case TD3DBlend::InvDestColor: return ~dest;
    // One, and any factor not handled above, weighs the colour in full.
    default: return 0xFFFFFFFFu;
    }
}

}  // namespace

TPixelShader::TPixelShader(const TRasterState& state) : state_(state) {
    // The first stage with DISABLE ends the chain; later stages are ignored even if they are set
    // up.
    while (activeStages_ < kD3DStageCount &&
           state_.stages[activeStages_].get(TD3DStageState::ColorOp) != std::uint32_t(TD3DTextureOp::Disable)) {
        using S = TD3DStageState;
        const TRasterStage& s = state_.stages[activeStages_];
        const auto slot = [&](S arg) { return inputSlot(s.get(arg)); };
        plans_[activeStages_] = TStagePlan{s.get(S::ColorOp),
                                           {slot(S::ColorArg0), slot(S::ColorArg1), slot(S::ColorArg2)},
                                           s.get(S::AlphaOp),
                                           {slot(S::AlphaArg0), slot(S::AlphaArg1), slot(S::AlphaArg2)}};
        // The last textured stage decides: a texture in stage 0 alone needs one set, a texture in
        // stage 1 needs two even if stage 0 has none. Stages 2 and 3 share the second set, hence
        // the cap.
        if (s.texture) coordinateSets_ = std::min(activeStages_ + 1, 2);
        ++activeStages_;
    }
    const TRasterStage& first = state_.stages[0];
    // Multiplying by 255 returns a channel unchanged, so with opaque white diffuse this setup
    // yields the texel itself. Linear filtering is excluded because its result is a mix of texels.
    textureCopy_ = activeStages_ == 1 && first.get(TD3DStageState::ColorOp) == std::uint32_t(TD3DTextureOp::Modulate) &&
                   first.get(TD3DStageState::ColorArg1) == D3DTa::kTexture &&
                   first.get(TD3DStageState::ColorArg2) == D3DTa::kCurrent &&
                   first.get(TD3DStageState::AlphaOp) == std::uint32_t(TD3DTextureOp::SelectArg1) &&
                   first.get(TD3DStageState::AlphaArg1) == D3DTa::kTexture && first.texture && !first.linearFilter;
    // In the first stage the current colour is the diffuse one.
    const TStagePlan& plan = plans_[0];
    const auto isDiffuse = [](std::uint32_t slot) { return slot == kCurrentSlot || slot == kDiffuseSlot; };
    // Either argument order will do, as the product is the same.
    const bool textureAndDiffuse = (plan.colourArgs[1] == kTextureSlot && isDiffuse(plan.colourArgs[2])) ||
                                   (plan.colourArgs[2] == kTextureSlot && isDiffuse(plan.colourArgs[1]));
    textureTimesDiffuse_ = activeStages_ == 1 && first.texture && textureAndDiffuse &&
                           plan.colourOp == std::uint32_t(TD3DTextureOp::Modulate) &&
                           plan.alphaOp == std::uint32_t(TD3DTextureOp::SelectArg1) && plan.alphaArgs[1] == kTextureSlot;
}

bool TPixelShader::isAlphaOver() const {
    return state_.alphaBlend && state_.srcBlend == TD3DBlend::SrcAlpha && state_.destBlend == TD3DBlend::InvSrcAlpha;
}

std::uint32_t TPixelShader::sample(int stage, float u, float v) const {
    const TRasterStage& s = state_.stages[stage];
    if (!s.texture) return 0xFFFFFFFFu;
    const TPixelSurface& texture = *s.texture;
    if (s.linearFilter) return bilinear(texture, u, v);
    // Point sampling takes the texel containing the coordinate: with width 4, u = 1.25 gives 5,
    // wrapped to 1, and u = -0.1 gives -1, wrapped to 3.
    const int x = wrap(floorToInt(u * float(texture.width())), texture.width());
    const int y = wrap(floorToInt(v * float(texture.height())), texture.height());
    return texture.readArgb(x, y);
}

namespace {

// A stage's inputs by slot: texture, current, diffuse, specular.
struct TStageInputs {
    std::uint32_t slots[4];

    std::uint32_t arg(std::uint32_t slot) const { return slots[slot]; }
};

// args holds slots, not D3DTa values, indexed by argument number. An operation not handled here,
// DISABLE for alpha included, passes the current colour on.
std::uint32_t applyOp(std::uint32_t op, const TStageInputs& in, const std::uint32_t* args) {
    switch (TD3DTextureOp(op)) {
    case TD3DTextureOp::SelectArg1: return in.arg(args[1]);
    case TD3DTextureOp::Modulate: return modulate(in.arg(args[1]), in.arg(args[2]));
    case TD3DTextureOp::Lerp: {
        const std::uint32_t weight = in.arg(args[0]);
        // The weight acts per channel, with ~weight as 255 - weight. Weight 64 over 200 and 100
        // gives 50 + 75 = 125.
        return mixChannels(weight, in.arg(args[1]), ~weight, in.arg(args[2]));
    }
    default: return in.slots[kCurrentSlot];
    }
}

}  // namespace

std::uint32_t TPixelShader::shade(std::uint32_t diffuse, std::uint32_t specular, const float* u,
                                  const float* v) const {
    // Gives the same result as the loop below for this one setup, without building the stage
    // inputs.
    if (textureTimesDiffuse_) {
        const std::uint32_t texel = sample(0, u[0], v[0]);
        return (modulate(texel, diffuse) & 0x00FFFFFFu) | (texel & 0xFF000000u);
    }
    std::uint32_t current = diffuse;
    for (int i = 0; i < activeStages_; ++i) {
        const TStagePlan& plan = plans_[i];
        // Coordinates are read just for textured stages, so a caller need fill no more than
        // coordinateSets() sets.
        const std::uint32_t texel = state_.stages[i].texture ? sample(i, u[i < 2 ? i : 1], v[i < 2 ? i : 1]) : 0xFFFFFFFFu;
        const TStageInputs in{{texel, current, diffuse, specular}};
        const std::uint32_t colour = applyOp(plan.colourOp, in, plan.colourArgs);
        // Both operations see the same inputs, so alpha works from the previous stage's colour and
        // not from the one just computed.
        const std::uint32_t alpha = applyOp(plan.alphaOp, in, plan.alphaArgs);
        current = (colour & 0x00FFFFFFu) | (alpha & 0xFF000000u);
    }
    return current;
}

std::uint32_t TPixelShader::blend(std::uint32_t source, std::uint32_t dest) const {
    if (!state_.alphaBlend) return source;
    // blendOver rounds the whole sum once, the general path rounds each product. With source alpha
    // 100, source 2 and dest 1 they give 1 and 2, so the two are not interchangeable.
    if (isAlphaOver()) return blendOver(source, dest);
    return mixChannels(source, blendFactor(state_.srcBlend, source, dest), dest,
                       blendFactor(state_.destBlend, source, dest));
}
