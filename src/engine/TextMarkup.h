#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Rect.h"

// The markup of the game's texts: value tags, page tags and line ends.

// The ValueInt of the Value named name; none when no Value has that name.
using TValueLookup = std::function<std::optional<int>(const std::string& name)>;

// Replaces every "<v=NAME>" by the value's number, or by "'?'" for an unknown name, searching
// again from the start after each replacement. False when a "<v=" has no ">" after it; the
// text then keeps the replacements made so far.
bool substituteValues(std::string& text, const TValueLookup& lookup);

// The first page of a text and how long it stays.
struct TPageCut {
    std::string page;
    // The text after the page's tag; empty when the tag is invalid.
    std::string rest;
    // Milliseconds; -1: until a click, or until the sound ends with waitForAudio.
    int timeToWait = -1;
    bool waitForAudio = false;
    bool valid = true;
};

// Cuts the page before the first "<p" tag: "<p>" waits for a click, "<pt>" 200 ms a character,
// "<pa>" for the sound (a click when hasSound is false), "<pN>", "<pNs>" and "<pNms>" N seconds
// or milliseconds (an empty N is 0; large ones stop at the largest int). Without a tag the
// whole text is the page and waits for a click.
TPageCut cutPage(const std::string& text, bool hasSound);

// The page's lines: CR, LF, CR LF and LF CR each end one; the text after the last break is a
// line only when it is not empty.
std::vector<std::string> splitLines(const std::string& page);

// Where a text of size width x height stands above (or, without room, beside) the speaker's
// rectangle, kept inside area; x is the centre of the text, y its top.
TPoint placeNearSpeaker(const TRect& speaker, int width, int height, const TRect& area);
