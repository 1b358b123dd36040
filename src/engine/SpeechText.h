#pragma once

#include <string>
#include <vector>

#include "base/Point.h"
#include "base/Stopwatch.h"
#include "store/DataRef.h"

class TEngineContext;
class TSpeechTextServices;

// A Text record shown page by page and spoken by its sound, above a speaking person or at a
// fixed place. A background text registers with the engine's live texts for its life, so that
// a menu pauses it; the main text is made without registering and is never paused.
class TSpeechText {
public:
    // The main text: not active, not registered.
    TSpeechText(TEngineContext& engine, TSpeechTextServices& services);
    // A background text (when background is set) or a further text: registers, then starts.
    TSpeechText(TEngineContext& engine, TSpeechTextServices& services, const TDataRef& text,
                const TDataRef& speaker, const TDataRef& font, TPoint position, bool background);
    ~TSpeechText();
    TSpeechText(const TSpeechText&) = delete;
    TSpeechText& operator=(const TSpeechText&) = delete;

    // Shows text from its first page. With a speaker (a Person record) the speaker's font and
    // place are used, else font at position.
    void start(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint position,
               bool background);
    // Ends the sound and the speaker's talking; the page on screen stays.
    void stop();
    void nextPage();
    // Once a frame: turns the page when its time is up or its sound ended, then draws it.
    void update();

    void pause() { paused_ = true; }
    // Unpauses; the page time of a paused text does not count the pause of pauseLength ms.
    void resume(int32_t pauseLength);
    // The speaker talks again when it stands on screen and does not walk.
    void resumeTalkingOn(const TDataRef& screen);

    // Writes the text's TextsSave record; nothing when no text is shown.
    void store() const;
    // Takes text and its state from its TextsSave record; the sound does not start again.
    void restore(const TDataRef& text);

    bool isActive() const { return active_; }
    bool isPaused() const { return paused_; }
    bool isBackground() const { return background_; }
    const TDataRef& getText() const { return text_; }
    const TDataRef& getSpeaker() const { return speaker_; }
    const std::string& getCurrentPage() const { return currentPage_; }
    const std::string& getRemainingText() const { return remainingText_; }
    const std::vector<std::string>& getLines() const { return lines_; }
    TPoint getPosition() const { return position_; }
    int getTimeToWait() const { return timeToWait_; }
    bool isWaitingForAudio() const { return waitForAudio_; }

private:
    void layoutPage();
    // The page's lines and their half widths in the text's font.
    void splitPage();
    void placeNearSpeaker();
    void stopInvalid(const std::string& text);
    bool speakerOnShownScreen() const;

    TEngineContext& engine_;
    TSpeechTextServices& services_;
    bool registered_ = false;
    TDataRef text_;
    TStopwatch pageTimer_;
    std::string remainingText_;
    std::string currentPage_;
    std::vector<std::string> lines_;
    std::vector<int> lineHalfWidths_;
    std::string soundName_;
    int timeToWait_ = 0;
    TDataRef font_;
    TPoint position_{-1, -1};
    bool active_ = false;
    bool background_ = false;
    bool waitForAudio_ = false;
    bool paused_ = false;
    TDataRef speaker_;
};
