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
