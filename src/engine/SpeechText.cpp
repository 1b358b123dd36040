/*
 * Runs a text as a chain of pages: start fetches the words and sound and fills in stored values,
 * nextPage cuts a page off remainingText_ and notes whether time or sound ends it, and update
 * turns the page when that happens and draws it. The speaker, when there is one, decides font,
 * place and visibility. The page clock is the state that pausing, saving and restoring must keep
 * right, so each of them shifts it.
 */
#include "engine/SpeechText.h"

#include "base/Log.h"
#include "engine/EngineContext.h"
#include "engine/FontList.h"
#include "engine/LanguageText.h"
#include "engine/SpeechTextServices.h"
#include "engine/StoreValues.h"
#include "engine/TextMarkup.h"
#include "graphics/ViewRecord.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

namespace {

void logInvalidTag(const std::string& text) {
    logPrintf("Warning: Invalid tag in text: '%s'", text.c_str());
}

}  // namespace

TSpeechText::TSpeechText(TEngineContext& engine, TSpeechTextServices& services)
    : engine_(engine), services_(services) {}

TSpeechText::TSpeechText(TEngineContext& engine, TSpeechTextServices& services, const TDataRef& text,
                         const TDataRef& speaker, const TDataRef& font, TPoint position, bool background)
    : engine_(engine), services_(services), registered_(true) {
    engine_.texts().add(this);
    start(text, speaker, font, position, background);
}

TSpeechText::~TSpeechText() {
    // The main text was not added, so it must not be removed.
    if (registered_) engine_.texts().remove(this);
}

void TSpeechText::start(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint position,
                        bool background) {
    // Must come first, while soundName_ and speaker_ still name those of the former text.
    stop();
    active_ = true;
    paused_ = false;
    text_ = text;
    getLanguageTextAndSound(text_, engine_.language(), remainingText_, soundName_);
    background_ = background;
    speaker_ = speaker;
    if (!speaker_.isNull()) {
        // No position is set here: layoutPage works it out from the speaker for each page that is
        // not empty.
        font_ = speaker_.getLink(XmlId::PersonFont);
        services_.stopSpeakerWalking(speaker_);
        services_.startTalking(speaker_);
    } else {
        font_ = font;
        position_ = position;
    }
    if (!soundName_.empty()) services_.playSpeech(soundName_);
    // Kept for the log, because the substitution changes the string in place. The sound is already
    // playing by then; on failure stopInvalid ends it.
    const std::string before = remainingText_;
    if (!substituteValues(remainingText_, storeValues(text_.getDocument()))) {
        stopInvalid(before);
        return;
    }
    nextPage();
}

void TSpeechText::stop() {
    if (!soundName_.empty()) services_.stopSound(soundName_);
    // Name and speaker are cleared once used, so a second stop does not stop the sound or end the
    // talking again.
    soundName_.clear();
    if (!speaker_.isNull()) {
        services_.endTalking(speaker_);
        speaker_ = TDataRef();
    }
    remainingText_.clear();
    timeToWait_ = 0;
    waitForAudio_ = false;
    active_ = false;
}

void TSpeechText::stopInvalid(const std::string& text) {
    logInvalidTag(text);
    stop();
}

void TSpeechText::nextPage() {
    waitForAudio_ = false;
    const TPageCut cut = cutPage(remainingText_, !soundName_.empty());
    currentPage_ = cut.page;
    if (!cut.valid) {
        // The page before the bad tag still stands where it would have.
        const std::string text = remainingText_;
        // Must precede stopInvalid, which clears the speaker that the page is placed by.
        layoutPage();
        stopInvalid(text);
        return;
    }
    remainingText_ = cut.rest;
    timeToWait_ = cut.timeToWait;
    waitForAudio_ = cut.waitForAudio;
    // timeToWait_ counts from the start of its own page, not of the text.
    pageTimer_.restart();
    layoutPage();
    // An empty page with text left, or one waiting for the sound, is a silent gap and does not end
    // the text.
    if (currentPage_.empty() && remainingText_.empty() && !waitForAudio_) stop();
}

void TSpeechText::layoutPage() {
    if (currentPage_.empty()) return;
    splitPage();
    placeNearSpeaker();
}

void TSpeechText::splitPage() {
    TFontList& fonts = services_.textFonts();
    // Measuring uses the current font. placeNearSpeaker sets none itself and relies on this call,
    // or on the one in update.
    fonts.setCurrentFont(font_);
    lines_ = splitLines(currentPage_);
    lineHalfWidths_.clear();
    for (const std::string& line : lines_) lineHalfWidths_.push_back(fonts.measureText(line).width >> 1);
}

void TSpeechText::placeNearSpeaker() {
    if (speaker_.isNull()) return;
    const TTextExtent size = services_.textFonts().measureText(currentPage_);
    // A background text is placed by the whole scene, another text by the visible part: scroll
    // (100,0) with a view of 800 by 600 gives the area from (100,0) to (900,600).
    const TRect area =
        background_ ? TRect{0, 0, currentView.sceneWidth, currentView.sceneHeight}
                    : TRect{currentView.scrollX, currentView.scrollY, currentView.scrollX + currentView.width,
                            currentView.scrollY + currentView.height};
    position_ = ::placeNearSpeaker(services_.speakerRect(speaker_), size.width, size.height, area);
}

bool TSpeechText::speakerOnShownScreen() const {
    return services_.speakerScreen(speaker_) == services_.shownScreen();
}

void TSpeechText::update() {
    if (paused_) return;
    TFontList& fonts = services_.textFonts();
    fonts.setCurrentFont(font_);
    // A negative time sets no limit, so such a page waits for its sound or for a call of nextPage.
    // The two tests are alternatives, so one update turns at most one page.
    if (timeToWait_ >= 0 && pageTimer_.elapsed() >= timeToWait_)
        nextPage();
    else if (waitForAudio_ && !services_.isSoundPlaying(soundName_))
        nextPage();
    if (currentPage_.empty()) return;
    if (speaker_.isNull()) {
        fonts.drawText(currentPage_, position_.x, position_.y);
        return;
    }
    // Tested after the page turn, so a text runs on undrawn while its speaker is on another
    // screen.
    if (!speakerOnShownScreen()) return;
    // The text follows a walking speaker; otherwise the place found at layout stays.
    if (services_.isSpeakerWalking(speaker_)) placeNearSpeaker();
    fonts.drawLines(lines_, lineHalfWidths_, position_);
}

void TSpeechText::resume(int32_t pauseLength) {
    if (!speaker_.isNull() && !services_.isSpeakerWalking(speaker_)) services_.startTalking(speaker_);
    // A text restored during the pause never waited through it.
    if (paused_) pageTimer_.shift(pauseLength);
    paused_ = false;
}

void TSpeechText::resumeTalkingOn(const TDataRef& screen) {
    if (speaker_.isNull() || services_.isSpeakerWalking(speaker_)) return;
    if (services_.speakerScreen(speaker_) == screen) services_.startTalking(speaker_);
}

void TSpeechText::store() const {
    if (text_.isNull()) return;
    TDataRef saved = TDataRef(text_).newSavedObject(TableIndex::TextsSave);
    // Works on a copy, so that saving leaves the running clock alone. The pause so far is taken
    // out: 5000 ms since the page began, 3000 of them paused, are saved as 2000.
    TStopwatch timer = pageTimer_;
    if (paused_) timer.shift(engine_.texts().pauseLength());
    saved.setString(XmlId::TextRemainingText, remainingText_);
    saved.setString(XmlId::TextCurrentText, currentPage_);
    saved.setPoint(XmlId::TextPosition, position_);
    saved.setInt(XmlId::TextTimeToWait, timeToWait_);
    saved.setInt(XmlId::TextTimeElapsed, timer.elapsed());
    saved.setLink(XmlId::TextFont, font_);
    saved.setBool(XmlId::TextBackground, background_);
    if (!speaker_.isNull()) saved.setLink(XmlId::TextSpeaker, speaker_);
    saved.setBool(XmlId::TextActive, active_);
    saved.setBool(XmlId::TextWaitForAudio, waitForAudio_);
}

void TSpeechText::restore(const TDataRef& text) {
    stop();
    text_ = text;
    if (text_.isNull()) return;
    const TDataRef saved = text_.findSavedObject(TableIndex::TextsSave);
    remainingText_ = saved.getString(XmlId::TextRemainingText);
    currentPage_ = saved.getString(XmlId::TextCurrentText);
    position_ = saved.getPoint(XmlId::TextPosition);
    timeToWait_ = saved.getInt(XmlId::TextTimeToWait);
    paused_ = false;
    pageTimer_.restart();
    // Shifting backwards makes the page look older: with 1500 ms saved, the clock goes on from
    // about 1500 instead of 0.
    pageTimer_.shift(-static_cast<int64_t>(saved.getInt(XmlId::TextTimeElapsed)));
    font_ = saved.getLink(XmlId::TextFont);
    background_ = saved.getBool(XmlId::TextBackground);
    const TDataRef speaker = saved.getLink(XmlId::TextSpeaker);
    speaker_ = speaker.isNull() ? TDataRef() : services_.speakerOf(speaker);
    active_ = saved.getBool(XmlId::TextActive);
    waitForAudio_ = saved.getBool(XmlId::TextWaitForAudio);
    // Only the lines are made again, as the position was saved. A text without a speaker is drawn
    // from currentPage_ and needs none.
    if (!speaker_.isNull()) splitPage();
}
