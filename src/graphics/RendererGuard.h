#pragma once

class TGraphics;

// Makes a renderer current in the graphics context for the guard's life and then makes the one
// current again that was current before (which must outlive the guard). Guards nest: each
// restores what it found.
//     TRendererGuard current(&backEnd);                 // the game's renderer, for the run
//     auto decoding = TRendererGuard::pictureLoader();  // plain pictures while decoding
class TRendererGuard {
public:
    // Makes renderer (borrowed; null for none) current.
    explicit TRendererGuard(TGraphics* renderer);
    // Makes the picture loader current unless the current renderer is a picture loader.
    static TRendererGuard pictureLoader();
    ~TRendererGuard();
    TRendererGuard(const TRendererGuard&) = delete;
    TRendererGuard& operator=(const TRendererGuard&) = delete;

    // The renderer that was current when the guard was made.
    TGraphics* getPrevious() const { return previous_; }

private:
    TGraphics* previous_;
};
