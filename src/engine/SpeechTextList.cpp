/*
 * Keeps one main text, restarted in place for each new speech, beside a list of background texts
 * that are created on adding and destroyed once they end. Starting either kind first looks at who
 * is already speaking, so a speaker's new main text displaces a background text, while a new
 * background text gives way. drawTexts has to run regularly, since it alone clears out ended
 * background texts.
 */
#include "engine/SpeechTextList.h"

#include <algorithm>

TSpeechTextList::TSpeechTextList(TEngineContext& engine, TSpeechTextServices& services)
    : engine_(engine), services_(services), mainText_(engine, services) {}

void TSpeechTextList::showMainText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font,
                                   TPoint position) {
    // Texts without a speaker have no voice to clash with, so they displace nothing.
    if (!speaker.isNull()) {
        const auto found = std::find_if(backgroundTexts_.begin(), backgroundTexts_.end(),
                                        [&](const auto& each) { return each->getSpeaker() == speaker; });
        if (found != backgroundTexts_.end()) {
            (*found)->stop();
            backgroundTexts_.erase(found);
        }
    }
    mainText_.start(text, speaker, font, position, false);
}

bool TSpeechTextList::isMainTextOf(const TDataRef& text) const {
    return mainText_.isActive() && mainText_.getText() == text;
}

bool TSpeechTextList::speaks(const TDataRef& speaker) const {
    if (mainText_.getSpeaker() == speaker) return true;
    return std::any_of(backgroundTexts_.begin(), backgroundTexts_.end(),
                       [&](const auto& each) { return each->getSpeaker() == speaker; });
}

void TSpeechTextList::addBackgroundText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font,
                                        TPoint position) {
    // Unnamed texts skip the test, so several of them can run together.
    if (!speaker.isNull() && speaks(speaker)) return;
    backgroundTexts_.push_back(
        std::make_unique<TSpeechText>(engine_, services_, text, speaker, font, position, true));
}

void TSpeechTextList::stopAllTexts() {
    // Each text is stopped while it still exists; clearing the list destroys it.
    for (const auto& each : backgroundTexts_) each->stop();
    backgroundTexts_.clear();
    mainText_.stop();
}

bool TSpeechTextList::drawTexts() {
    for (auto it = backgroundTexts_.begin(); it != backgroundTexts_.end();) {
        if ((*it)->isActive()) {
            ++it;
            continue;
        }
        (*it)->stop();
        it = backgroundTexts_.erase(it);
    }
    for (const auto& each : backgroundTexts_) each->update();
    // Tested before the update, so a main text that ends during this update still counts as active
    // for this call.
    if (!mainText_.isActive()) return false;
    mainText_.update();
    return true;
}
