#pragma once

#include <memory>
#include <vector>

#include "engine/SpeechText.h"
#include "engine/SpeechTexts.h"

// The controller's speech texts: the one main text, which actions wait for, and the
// background texts, which nobody waits for. Hiding the cursor is left to the controller.
class TSpeechTextList : public TSpeechTexts {
public:
    TSpeechTextList(TEngineContext& engine, TSpeechTextServices& services);

    // Stops the first background text of the speaker, then starts the main text.
    void showMainText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font,
                      TPoint position) override;
    bool isMainTextOf(const TDataRef& text) const override;
    bool isMainTextShown() const override { return mainText_.isActive(); }
    void nextMainTextPage() override { mainText_.nextPage(); }
    void addBackgroundText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font,
                           TPoint position) override;
    void stopAllTexts() override;

    // Drops the ended background texts, then updates and draws the others and the main text in
    // the current view; true when the main text is active.
    bool drawTexts();

    TSpeechText& mainText() { return mainText_; }
    const std::vector<std::unique_ptr<TSpeechText>>& backgroundTexts() const { return backgroundTexts_; }

private:
    bool speaks(const TDataRef& speaker) const;

    TEngineContext& engine_;
    TSpeechTextServices& services_;
    TSpeechText mainText_;
    std::vector<std::unique_ptr<TSpeechText>> backgroundTexts_;
};
