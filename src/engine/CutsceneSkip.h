#pragma once

class TEngineContext;

// Skips the running cutscene when the player presses Escape: undoes the animations the
// cutscene started so far, runs the rest of it up to its end without waiting, then brings
// walks, scrolling, pointer, texts, person and screen to where the cutscene leaves them.
// Nothing when the action that began the last cutscene does not run.
void skipCutscene(TEngineContext& engine);
