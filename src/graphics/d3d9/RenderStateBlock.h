#pragma once

class TD3DDevice;

// A group of device states that is set as a whole: the sprite states and the particle states.
struct TRenderStateBlock {
    bool alphaBlending = false;
    int cullMode = 0;  // 0 none, 1 clockwise, 2 counter-clockwise, other: left as it is
    bool depthBuffering = false;
    bool texturing = false;
    bool twoTextureBlend = false;
    bool linearFiltering = false;
    int blendMode = 0;  // 0 opaque, 1 alpha, 2 additive, 3 inverse destination colour, other: left

    // Sets the states on the device; each failed call is logged and the others still set.
    void apply(TD3DDevice& device) const;

private:
    void applyCulling(TD3DDevice& device) const;
    void applyTexturing(TD3DDevice& device) const;
    void applyOneTexture(TD3DDevice& device) const;
    void applyTwoTextureBlend(TD3DDevice& device) const;
    void applyBlendMode(TD3DDevice& device) const;
};
