#pragma once

#include <memory>

#include "engine/GameSpeechText.h"
#include "engine/SpeechText.h"

// One of the controller's speech texts as a speech text shows it. A background text is made
// anew at each start, so that it registers with the live texts for its life.
class TSpeechTextAdapter : public TGameSpeechText {
public:
    TSpeechTextAdapter(TEngineContext& engine, TSpeechTextServices& services, bool background);

    void start(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint position) override;
    void stop() override { text_->stop(); }
    bool isActive() const override { return text_->isActive(); }
    void update() override { text_->update(); }
    void nextPage() override { text_->nextPage(); }
    TDataRef text() const override { return text_->getText(); }
    TDataRef speaker() const override { return text_->getSpeaker(); }
    void pause() override { text_->pause(); }
    void resume(int pauseLength) override { text_->resume(pauseLength); }
    void store() const override { text_->store(); }
    void restore(const TDataRef& text) override;

private:
    TEngineContext& engine_;
    TSpeechTextServices& services_;
    bool background_;
    std::unique_ptr<TSpeechText> text_;
};
