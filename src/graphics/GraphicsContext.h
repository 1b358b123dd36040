#pragma once

#include <memory>

class TGraphics;
class TGraphicsPictureLoader;
class TImageCodecs;

// The graphics state of the process, in one owner: which renderer is current, the picture
// loader that is made current while picture files are decoded, and the table of picture
// formats. The current renderer changes only through TRendererGuard; reset returns everything
// to the state at start for tests. Used on the user-interface thread only.
class TGraphicsContext {
public:
    // The one context of the process.
    static TGraphicsContext& get();

    constexpr TGraphicsContext() = default;
    ~TGraphicsContext();
    TGraphicsContext(const TGraphicsContext&) = delete;
    TGraphicsContext& operator=(const TGraphicsContext&) = delete;

    // The renderer that all drawing and picture creation goes through (borrowed); null when
    // none is installed.
    TGraphics* getCurrent() const { return current_; }
    // The renderer that draws nothing and makes plain pictures (owned here, made on first use,
    // red-first and top-down at start).
    TGraphicsPictureLoader& getPictureLoader();
    // The picture formats, one codec each (owned here, made on first use).
    TImageCodecs& getCodecs();
    // No renderer current, and a fresh picture loader and codec table.
    void reset();
    // A renderer that goes away stops being current.
    void forget(const TGraphics& renderer);

private:
    friend class TRendererGuard;

    TGraphics* current_ = nullptr;
    std::unique_ptr<TGraphicsPictureLoader> pictureLoader_;
    std::unique_ptr<TImageCodecs> codecs_;
};
