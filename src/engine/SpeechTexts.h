#pragma once

#include "base/Point.h"
#include "store/DataRef.h"

// The speech texts as the interpreter reaches them through the controller: one main text,
// which a speaker says until it ends, and background texts, which need no waiting.
class TSpeechTexts {
public:
    virtual ~TSpeechTexts() = default;

    // Shows text as the main text of speaker (a Person record; null: no speaker) with font
    // (null: the speaker's or the default) at position (scene pixels; (0,0): the speaker's
    // place). Hides the cursor and removes a background text of the same speaker.
    virtual void showMainText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font,
                              TPoint position) = 0;
    // True while the main text shows text.
    virtual bool isMainTextOf(const TDataRef& text) const = 0;
    // True while any main text is shown.
    virtual bool isMainTextShown() const = 0;
    // Moves the main text on to its next page.
    virtual void nextMainTextPage() = 0;
    // Adds a background text (arguments as for showMainText), unless speaker already speaks
    // the main text or a background text.
    virtual void addBackgroundText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font,
                                   TPoint position) = 0;
    // Stops the main text and every background text and removes the background texts.
    virtual void stopAllTexts() = 0;
};
