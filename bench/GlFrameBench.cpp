// Frames of a 1280 x 720 scene of 200 sprites (half with alpha, a quarter scaled by 3/2) drawn
// by the OpenGL back end, beside the same quads drawn by bare OpenGL calls with textures of the
// same sizes. Counters: "fps" of the back end, "bareFps" of bare OpenGL, and "ratio", back-end
// time over bare time. Runs on the display in DISPLAY (xvfb-run -a for llvmpipe).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "graphics/opengl/GlRig.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 200;

// Both rectangles hold inclusive edges: a picture 100 wide has a source from 0 to 99, which is why
// a 1 is taken off here and added back when the bare quads are built.
struct TSceneSprite {
    TRgbaPicture picture;
    bool alpha;
    TRect source;
    TRect destination;
};

// The fixed seed yields the same sizes and positions in every run, as long as the draws keep their
// order: width, height, left, top for each sprite.
std::vector<TSceneSprite> makeScene() {
    std::mt19937 random(11);
    std::vector<TSceneSprite> scene;
    for (int i = 0; i < kSprites; ++i) {
        TSceneSprite sprite;
        const int width = 32 + int(random() % 200), height = 32 + int(random() % 150);
        sprite.alpha = i % 2 == 0;
        sprite.picture.ok = true;
        sprite.picture.width = width;
        sprite.picture.height = height;
        sprite.picture.pixels = patternRgba(width, height, sprite.alpha);
        sprite.source = TRect{0, 0, width - 1, height - 1};
        // Index 1 of every four is odd, so the enlarged sprites are all among those without alpha.
        // Integer division rounds down: a width of 101 becomes 151.
        const int scaledWidth = i % 4 == 1 ? width * 3 / 2 : width,
                  scaledHeight = i % 4 == 1 ? height * 3 / 2 : height;
        // Sides reach at most 231 by 181, or 346 by 271 enlarged, so both divisors stay positive
        // and each sprite lies wholly on the screen.
        const int left = int(random() % (kWidth - scaledWidth)),
                  top = int(random() % (kHeight - scaledHeight));
        sprite.destination = TRect{left, top, left + scaledWidth - 1, top + scaledHeight - 1};
        scene.push_back(std::move(sprite));
    }
    return scene;
}

// The bare drawing: one texture per sprite (power-of-two sides, the picture at the top left),
// drawn as one immediate-mode quad in normalised coordinates.
class TBareScene {
public:
    // Needs a current OpenGL context, and keeps a reference to the scene, which must outlive this
    // object and keep its order, since textures are matched to sprites by index.
    explicit TBareScene(const std::vector<TSceneSprite>& scene) : scene_(scene) {
        for (const TSceneSprite& sprite : scene) {
            int textureWidth = 0, textureHeight = 0;
            nextPowerOfTwo(sprite.picture.width, sprite.picture.height, textureWidth, textureHeight);
            std::vector<std::uint8_t> texels(std::size_t(textureWidth) * textureHeight * 4, 0);
            // Rows are copied one at a time because a texture row is usually longer than a picture
            // row.
            for (int y = 0; y < sprite.picture.height; ++y)
                std::copy_n(sprite.picture.at(0, y), sprite.picture.width * 4,
                            &texels[std::size_t(y) * textureWidth * 4]);
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            // The default minifying filter expects mipmaps; with only level 0 uploaded, the
            // texture would be incomplete without this.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texels.data());
            // The share of the texture that the picture covers: 100 texels in a side of 128 give
            // 0.78125.
            textures_.push_back({name, float(sprite.picture.width) / textureWidth,
                                 float(sprite.picture.height) / textureHeight});
        }
    }
    ~TBareScene() {
        for (const TTexture& texture : textures_) glDeleteTextures(1, &texture.name);
    }

    // Sets only the modelview matrix and the texture binding; projection, blending and texturing
    // stay as the preceding back-end frame left them.
    void draw() const {
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        for (std::size_t i = 0; i < scene_.size(); ++i) {
            const TRect& d = scene_[i].destination;
            // Maps pixels to -1..1. Left 0 and right 639 give -1 and 0, the added 1 turning the
            // inclusive edge into the quad's outer one. In y the sign flips, as row 0 is the top.
            const float x0 = 2.0f * d.left / kWidth - 1, x1 = 2.0f * (d.right + 1) / kWidth - 1;
            const float y0 = 1 - 2.0f * d.top / kHeight, y1 = 1 - 2.0f * (d.bottom + 1) / kHeight;
            glBindTexture(GL_TEXTURE_2D, textures_[i].name);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0), glVertex3f(x0, y0, 0);
            glTexCoord2f(textures_[i].u, 0), glVertex3f(x1, y0, 0);
            glTexCoord2f(textures_[i].u, textures_[i].v), glVertex3f(x1, y1, 0);
            glTexCoord2f(0, textures_[i].v), glVertex3f(x0, y1, 0);
            glEnd();
        }
        glPopMatrix();
    }

private:
    struct TTexture {
        GLuint name;
        float u, v;
    };
    const std::vector<TSceneSprite>& scene_;
    std::vector<TTexture> textures_;
};

// The rig comes first because textures need its context; locals die in reverse order, so the bare
// textures go before it.
void spriteFrameBesideBareOpenGl(benchmark::State& state) {
    TGlRig rig(kWidth, kHeight);
    if (!rig.ready()) {
        state.SkipWithError("no display with OpenGL (run under xvfb-run -a)");
        return;
    }
    rig.window().setVisible(true);
    const std::vector<TSceneSprite> scene = makeScene();
    std::vector<TPictureHandle> handles;
    for (const TSceneSprite& sprite : scene) handles.push_back(rig.makeSprite(sprite.picture, sprite.alpha));
    TGraphicsGL& renderer = rig.renderer();
    const TBareScene bare(scene);
    using TClock = std::chrono::steady_clock;
    TClock::duration ours{}, reference{};
    for (auto _ : state) {
        const auto start = TClock::now();
        renderer.beginScene();
        for (std::size_t i = 0; i < scene.size(); ++i)
            renderer.drawSprite(handles[i], 0, 0, false, scene[i].source, scene[i].destination);
        renderer.endScene(nullptr);
        // Waits until the queued drawing is done, so that its cost falls into this half and not
        // into the bare one.
        glFinish();
        const auto middle = TClock::now();
        bare.draw();
        // The same closing call as above, so both times include it.
        renderer.endScene(nullptr);
        glFinish();
        reference += TClock::now() - middle;
        ours += middle - start;
    }
    const double seconds = std::chrono::duration<double>(ours).count();
    const double bareSeconds = std::chrono::duration<double>(reference).count();
    state.counters["fps"] = double(state.iterations()) / seconds;
    state.counters["bareFps"] = double(state.iterations()) / bareSeconds;
    // Above 1 the back end is slower: 3 s against 2 s gives 1.5.
    state.counters["ratio"] = seconds / bareSeconds;
    for (TPictureHandle handle : handles) renderer.destroySprite(handle);
}

BENCHMARK(spriteFrameBesideBareOpenGl)->Unit(benchmark::kMillisecond);

}  // namespace
