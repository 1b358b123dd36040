/*
 * Sends one set of drawing states to a Direct3D 9 device. apply is the entry: it sets alpha
 * blending, culling, depth testing, texturing and the blend factors in turn, and the texturing
 * step picks one of two tables of stage settings. The block is only read and is not compared with
 * what the device already has, so every apply sends its states again. Each result goes to d3dCheck
 * together with the text of the call. A cull or blend mode outside the handled values leaves the
 * device's setting as it was.
 */
#include "graphics/d3d9/RenderStateBlock.h"

#include "graphics/d3d9/D3DCheck.h"
#include "platform/d3d9/D3DDevice.h"

namespace {

using S = TD3DStageState;
using R = TD3DRenderState;

struct TStageSetting {
    int stage;
    TD3DStageState type;
    std::uint32_t value;
    // The call as text for d3dCheck. Nothing ties it to the values beside it, so both have to be
    // changed together.
    const char* text;
};

// Stage values are plain 32-bit numbers in the tables, and the scoped operation type does not
// convert by itself.
constexpr std::uint32_t op(TD3DTextureOp value) {
    return std::uint32_t(value);
}

// The array is taken by reference so that its length is deduced; a table can grow without a count
// or an end mark.
template <std::size_t N>
void setStages(TD3DDevice& device, const TStageSetting (&settings)[N]) {
    for (const TStageSetting& s : settings) d3dCheck(device.setTextureStageState(s.stage, s.type, s.value), s.text);
}

void setRender(TD3DDevice& device, TD3DRenderState state, std::uint32_t value, const char* text) {
    d3dCheck(device.setRenderState(state, value), text);
}

}  // namespace

void TRenderStateBlock::apply(TD3DDevice& device) const {
    setRender(device, R::AlphaBlendEnable, alphaBlending, "lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, AlphaBlending)");
    applyCulling(device);
    setRender(device, R::ZEnable, depthBuffering, "lpDevice->SetRenderState(D3DRS_ZENABLE, EnableZBuffer)");
    applyTexturing(device);
    // The factors are sent even with alpha blending off, when Direct3D ignores them.
    applyBlendMode(device);
}

void TRenderStateBlock::applyCulling(TD3DDevice& device) const {
    // Direct3D's cull value names the winding that is dropped, so mode 1 hides clockwise triangles
    // and mode 2 the others.
    switch (cullMode) {
    case 0: setRender(device, R::CullMode, std::uint32_t(TD3DCull::None), "lpDevice->SetRenderState(D3DRS_CULLMODE,D3DCULL_NONE)"); break;
    case 1: setRender(device, R::CullMode, std::uint32_t(TD3DCull::Clockwise), "lpDevice->SetRenderState(D3DRS_CULLMODE,D3DCULL_CW)"); break;
    case 2: setRender(device, R::CullMode, std::uint32_t(TD3DCull::CounterClockwise), "lpDevice->SetRenderState(D3DRS_CULLMODE,D3DCULL_CCW)"); break;
    default: break;
    }
}

void TRenderStateBlock::applyTexturing(TD3DDevice& device) const {
    // Disabling the colour operation of stage 0 also ends all later stages, so the untextured
    // vertex colour remains and no further texture state is needed.
    if (!texturing) {
        d3dCheck(device.setTextureStageState(0, S::ColorOp, op(TD3DTextureOp::Disable)),
                 "lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE)");
        return;
    }
    const std::uint32_t filter = std::uint32_t(linearFiltering ? TD3DFilter::Linear : TD3DFilter::Point);
    d3dCheck(device.setSamplerState(0, TD3DSamplerState::AddressU, kD3DAddressWrap),
             "lpDevice->SetSamplerState(0,D3DSAMP_ADDRESSU,D3DTADDRESS_WRAP)");
    d3dCheck(device.setSamplerState(0, TD3DSamplerState::AddressV, kD3DAddressWrap),
             "lpDevice->SetSamplerState(0,D3DSAMP_ADDRESSV,D3DTADDRESS_WRAP)");
    d3dCheck(device.setSamplerState(0, TD3DSamplerState::MagFilter, filter),
             "lpDevice->SetSamplerState(0,D3DSAMP_MAGFILTER,((Filter)?D3DTEXF_LINEAR:D3DTEXF_POINT))");
    d3dCheck(device.setSamplerState(0, TD3DSamplerState::MinFilter, filter),
             "lpDevice->SetSamplerState(0,D3DSAMP_MINFILTER,((Filter)?D3DTEXF_LINEAR:D3DTEXF_POINT))");
    if (twoTextureBlend) {
        applyTwoTextureBlend(device);
    } else {
        applyOneTexture(device);
    }
}

void TRenderStateBlock::applyOneTexture(TD3DDevice& device) const {
    // The texture colour is multiplied by the current colour, which at stage 0 is the vertex's
    // diffuse: 0.5 times 0.5 gives 0.25. Alpha comes from the texture alone, so vertex alpha has
    // no effect. Stage 1 must be disabled because a two-texture block may have left it running.
    static const TStageSetting kSettings[] = {
        {0, S::ColorOp, op(TD3DTextureOp::Modulate), "lpDevice->SetTextureStageState( 0, D3DTSS_COLOROP, D3DTOP_MODULATE)"},
        {0, S::ColorArg1, D3DTa::kTexture, "lpDevice->SetTextureStageState( 0, D3DTSS_COLORARG1, D3DTA_TEXTURE )"},
        {0, S::ColorArg2, D3DTa::kCurrent, "lpDevice->SetTextureStageState( 0, D3DTSS_COLORARG2, D3DTA_CURRENT )"},
        {0, S::AlphaOp, op(TD3DTextureOp::SelectArg1), "lpDevice->SetTextureStageState( 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1)"},
        {0, S::AlphaArg1, D3DTa::kTexture, "lpDevice->SetTextureStageState( 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE )"},
        {1, S::ColorOp, op(TD3DTextureOp::Disable), "lpDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE)"},
    };
    setStages(device, kSettings);
}

void TRenderStateBlock::applyTwoTextureBlend(TD3DDevice& device) const {
    // Stage 0 passes on the first texture, stage 1 mixes in the second, stage 2 multiplies the
    // colour by diffuse, and stage 3 ends the chain. The mix is weight * second + (1 - weight) *
    // first, with the specular colour as weight: 0.25, 0.8 and 0.4 give 0.2 + 0.3 = 0.5. Alpha is
    // mixed by the specular alpha and is not multiplied by the vertex alpha. The caller has to
    // bind textures to stages 0 and 1.
    static const TStageSetting kSettings[] = {
        {0, S::ColorOp, op(TD3DTextureOp::SelectArg1), "lpDevice->SetTextureStageState( 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1)"},
        {0, S::ColorArg1, D3DTa::kTexture, "lpDevice->SetTextureStageState( 0, D3DTSS_COLORARG1, D3DTA_TEXTURE )"},
        {0, S::AlphaOp, op(TD3DTextureOp::SelectArg1), "lpDevice->SetTextureStageState( 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1)"},
        {0, S::AlphaArg1, D3DTa::kTexture, "lpDevice->SetTextureStageState( 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE )"},
        {1, S::ColorOp, op(TD3DTextureOp::Lerp), "lpDevice->SetTextureStageState( 1, D3DTSS_COLOROP, D3DTOP_LERP)"},
        {1, S::ColorArg0, D3DTa::kSpecular, "lpDevice->SetTextureStageState( 1, D3DTSS_COLORARG0, D3DTA_SPECULAR )"},
        {1, S::ColorArg1, D3DTa::kTexture, "lpDevice->SetTextureStageState( 1, D3DTSS_COLORARG1, D3DTA_TEXTURE )"},
        {1, S::ColorArg2, D3DTa::kCurrent, "lpDevice->SetTextureStageState( 1, D3DTSS_COLORARG2, D3DTA_CURRENT )"},
        {1, S::AlphaOp, op(TD3DTextureOp::Lerp), "lpDevice->SetTextureStageState( 1, D3DTSS_ALPHAOP, D3DTOP_LERP)"},
        {1, S::AlphaArg0, D3DTa::kSpecular, "lpDevice->SetTextureStageState( 1, D3DTSS_ALPHAARG0, D3DTA_SPECULAR )"},
        {1, S::AlphaArg1, D3DTa::kTexture, "lpDevice->SetTextureStageState( 1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE )"},
        {1, S::AlphaArg2, D3DTa::kCurrent, "lpDevice->SetTextureStageState( 1, D3DTSS_ALPHAARG2, D3DTA_CURRENT )"},
        {2, S::ColorOp, op(TD3DTextureOp::Modulate), "lpDevice->SetTextureStageState( 2, D3DTSS_COLOROP, D3DTOP_MODULATE)"},
        {2, S::ColorArg1, D3DTa::kCurrent, "lpDevice->SetTextureStageState( 2, D3DTSS_COLORARG1, D3DTA_CURRENT )"},
        {2, S::ColorArg2, D3DTa::kDiffuse, "lpDevice->SetTextureStageState( 2, D3DTSS_COLORARG2, D3DTA_DIFFUSE )"},
        {2, S::AlphaOp, op(TD3DTextureOp::SelectArg1), "lpDevice->SetTextureStageState( 2, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1)"},
        {2, S::AlphaArg1, D3DTa::kCurrent, "lpDevice->SetTextureStageState( 2, D3DTSS_ALPHAARG1, D3DTA_CURRENT )"},
        {3, S::ColorOp, op(TD3DTextureOp::Disable), "lpDevice->SetTextureStageState(3, D3DTSS_COLOROP, D3DTOP_DISABLE)"},
    };
    setStages(device, kSettings);
}

void TRenderStateBlock::applyBlendMode(TD3DDevice& device) const {
    // Source and destination factors are set as a pair, so a mode never runs with one factor of
    // the mode before it.
    const auto blend = [&](TD3DBlend source, const char* sourceText, TD3DBlend dest, const char* destText) {
        setRender(device, R::SrcBlend, std::uint32_t(source), sourceText);
        setRender(device, R::DestBlend, std::uint32_t(dest), destText);
    };
    switch (blendMode) {
    // The new pixel replaces the old one: source * 1 + destination * 0.
    case 0:
        blend(TD3DBlend::One, "lpDevice->SetRenderState(D3DRS_SRCBLEND,D3DBLEND_ONE)", TD3DBlend::Zero,
              "lpDevice->SetRenderState(D3DRS_DESTBLEND,D3DBLEND_ZERO)");
        break;
    // Ordinary transparency: a source of 0.8 with alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5. The
    // result depends on the drawing order.
    case 1:
        blend(TD3DBlend::SrcAlpha, "lpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA)", TD3DBlend::InvSrcAlpha,
              "lpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA)");
        break;
    // Plain addition, which saturates: 0.7 over 0.6 ends at 1. Source alpha plays no part.
    case 2:
        blend(TD3DBlend::One, "lpDevice->SetRenderState(D3DRS_SRCBLEND,D3DBLEND_ONE)", TD3DBlend::One,
              "lpDevice->SetRenderState(D3DRS_DESTBLEND,D3DBLEND_ONE)");
        break;
    // A softer addition, source * (1 - destination) + destination: 0.5 over 0.5 gives 0.75, and
    // the sum cannot pass 1.
    case 3:
        blend(TD3DBlend::InvDestColor, "lpDevice->SetRenderState(D3DRS_SRCBLEND,D3DBLEND_INVDESTCOLOR)", TD3DBlend::One,
              "lpDevice->SetRenderState(D3DRS_DESTBLEND,D3DBLEND_ONE)");
        break;
    default: break;
    }
}
