#pragma once

struct TGlExtensions;

// The texture and blend states that particles are drawn with, and the sprite states after them.
class TGlParticleStates {
public:
    // extensions is borrowed; multitexturing is used only when it offers ARB_multitexture.
    explicit TGlParticleStates(const TGlExtensions& extensions) : extensions_(extensions) {}

    // Textures (texture name, 0 for none) and blend factors for an emitter of the particle type
    // and material mode. Blended tiles with a texture mix it with itself on a second texture
    // unit, which stays active; false, when there is none, after setting what it could.
    bool set(int particleType, int materialMode, unsigned int texture);
    // Sprite states again: alpha blending, texturing on the first unit only, that unit active.
    void restore();

private:
    void setBlendedTiles(unsigned int texture);

    const TGlExtensions& extensions_;
};
