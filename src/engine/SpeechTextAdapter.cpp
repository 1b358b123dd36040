#include "engine/SpeechTextAdapter.h"

TSpeechTextAdapter::TSpeechTextAdapter(TEngineContext& engine, TSpeechTextServices& services, bool background)
    : engine_(engine), services_(services), background_(background),
      text_(std::make_unique<TSpeechText>(engine, services)) {}

void TSpeechTextAdapter::start(const TDataRef& text, const TDataRef& speaker, const TDataRef& font,
                               TPoint position) {
    if (!background_) {
        text_->start(text, speaker, font, position, false);
        return;
    }
    text_ = std::make_unique<TSpeechText>(engine_, services_, text, speaker, font, position, true);
}

void TSpeechTextAdapter::restore(const TDataRef& text) {
    // A background text registers with the live texts as at a start; the saved state replaces
    // the empty one it starts with.
    if (background_) text_ = std::make_unique<TSpeechText>(engine_, services_, TDataRef(), TDataRef(), TDataRef(), TPoint{-1, -1}, true);
    text_->restore(text);
}
