#include "graphics/opengl/GlParticleStates.h"

#include <GL/gl.h>

#include "platform/gl/GlExtensions.h"

namespace {

constexpr int kLineParticles = 2;
constexpr int kBlendedTileParticles = 3;

void setBlendFactors(int materialMode) {
    switch (materialMode) {
    case 1:
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case 2:
        glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
        break;
    default:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

// The names of one half (colour or alpha) of the COMBINE texture environment.
struct TCombineNames {
    GLenum combine, source0, source1, source2, operand2, constantOperand;
};
constexpr TCombineNames kColourCombine{GL_COMBINE_RGB, GL_SOURCE0_RGB,  GL_SOURCE1_RGB,
                                       GL_SOURCE2_RGB, GL_OPERAND2_RGB, GL_SRC_COLOR};
constexpr TCombineNames kAlphaCombine{GL_COMBINE_ALPHA, GL_SOURCE0_ALPHA,  GL_SOURCE1_ALPHA,
                                      GL_SOURCE2_ALPHA, GL_OPERAND2_ALPHA, GL_SRC_ALPHA};

// source 0 x constant + source 1 x (1 - constant), with the second unit's texel as source 0 and
// the first unit's as source 1.
void interpolateByConstant(const TCombineNames& names) {
    glTexEnvi(GL_TEXTURE_ENV, names.combine, GL_INTERPOLATE);
    glTexEnvi(GL_TEXTURE_ENV, names.source0, GL_TEXTURE1);
    glTexEnvi(GL_TEXTURE_ENV, names.source1, GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, names.source2, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, names.operand2, GLint(names.constantOperand));
}

}  // namespace

bool TGlParticleStates::set(int particleType, int materialMode, unsigned int texture) {
    if (particleType == kLineParticles || texture == 0) {
        glDisable(GL_TEXTURE_2D);
    } else {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        if (particleType == kBlendedTileParticles) {
            if (!extensions_.multitexture) return false;
            setBlendedTiles(texture);
        }
    }
    setBlendFactors(materialMode);
    return true;
}

// The second unit samples the second tile and mixes it into the first unit's texel (the first
// tile) by the constant colour: second x constant + first x (1 - constant), per channel.
void TGlParticleStates::setBlendedTiles(unsigned int texture) {
    extensions_.activeTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    interpolateByConstant(kColourCombine);
    interpolateByConstant(kAlphaCombine);
}

void TGlParticleStates::restore() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (extensions_.multitexture) {
        extensions_.activeTexture(GL_TEXTURE1);
        glDisable(GL_TEXTURE_2D);
        extensions_.activeTexture(GL_TEXTURE0);
    }
    glEnable(GL_TEXTURE_2D);
}
