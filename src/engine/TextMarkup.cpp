/*
 * Turns marked-up text into plain pages, lines and a place on the screen. The functions share no
 * state: a caller can fill in the values, cut off one page at a time by passing the rest back in,
 * split that page into lines and place the measured block. Malformed tags are reported through the
 * results, not by exceptions.
 */
#include "engine/TextMarkup.h"

#include <climits>
#include <cstdint>

#include "base/IntToString.h"

namespace {

constexpr char kValueTag[] = "<v=";
constexpr size_t kValueTagLength = 3;
constexpr char kPageTag[] = "<p";
constexpr size_t kPageTagLength = 2;
constexpr int64_t kMsPerCharacter = 200;
constexpr int64_t kMsPerSecond = 1000;

int saturate(int64_t value) {
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The milliseconds of a numeric tag body ("2", "2s", "250ms", ""); none when not numeric.
std::optional<int> tagMilliseconds(const std::string& body) {
    std::string digits = body;
    int64_t factor = kMsPerSecond;
    // "ms" is tested first because it ends in "s" too: otherwise "250ms" would leave "250m", which
    // is not a number.
    if (endsWith(body, "ms")) {
        digits = body.substr(0, body.size() - 2);
        factor = 1;
    } else if (endsWith(body, "s")) {
        digits = body.substr(0, body.size() - 1);
    }
    int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
        // Capping after each digit keeps the next multiplication by ten, and the final one by
        // 1000, within 64 bits however long the tag is.
        if (number > INT_MAX) number = INT_MAX;
    }
    return saturate(number * factor);
}

}  // namespace

bool substituteValues(std::string& text, const TValueLookup& lookup) {
    // Each round removes one tag and puts in only digits, a sign or '?', which cannot form a new
    // tag, so the loop ends. With gold at 12, "<v=gold> coins" becomes "12 coins".
    for (size_t start = text.find(kValueTag); start != std::string::npos; start = text.find(kValueTag)) {
        const size_t end = text.find('>', start + kValueTagLength);
        if (end == std::string::npos) return false;
        const std::optional<int> value =
            lookup(text.substr(start + kValueTagLength, end - start - kValueTagLength));
        text.replace(start, end - start + 1, value ? intToString(*value) : "'?'");
    }
    return true;
}

TPageCut cutPage(const std::string& text, bool hasSound) {
    TPageCut cut;
    const size_t tag = text.find(kPageTag);
    if (tag == std::string::npos) {
        cut.page = text;
        return cut;
    }
    cut.page = text.substr(0, tag);
    const size_t end = text.find('>', tag + kPageTagLength);
    if (end == std::string::npos) {
        cut.valid = false;
        return cut;
    }
    const std::string body = text.substr(tag + kPageTagLength, end - tag - kPageTagLength);
    if (body == "t") {
        // The tag's offset is the page's length in bytes: "Hello<pt>" has its tag at 5 and waits
        // 1000 ms.
        cut.timeToWait = saturate(static_cast<int64_t>(tag) * kMsPerCharacter);
    } else if (body == "a") {
        // The time stays at -1 here, so without a sound the page waits for a click.
        cut.waitForAudio = hasSound;
    } else if (!body.empty()) {
        const std::optional<int> ms = tagMilliseconds(body);
        if (!ms) {
            cut.valid = false;
            return cut;
        }
        cut.timeToWait = *ms;
    }
    cut.rest = text.substr(end + 1);
    return cut;
}

std::vector<std::string> splitLines(const std::string& page) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < page.size(); ++i) {
        const char c = page[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        const char partner = c == '\r' ? '\n' : '\r';
        // A mixed pair is one break, but two equal characters are two: "a\n\nb" gives "a", an
        // empty line and "b".
        if (i + 1 < page.size() && page[i + 1] == partner) ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

TPoint placeNearSpeaker(const TRect& speaker, int width, int height, const TRect& area) {
    int x0 = speaker.right;
    int y0 = speaker.top;
    int bottom = speaker.top + height;
    // Above is preferred: a 80 x 30 text over a speaker spanning x 100 to 140 with top 200 starts
    // at x 80, y 170, and the returned centre is 120. With too little height it goes to the right,
    // or to the left when that side has more room.
    if (speaker.top - height >= 0) {
        x0 = speaker.left + ((speaker.right - speaker.left) >> 1) - (width >> 1);
        y0 = speaker.top - height;
        bottom = speaker.top;
    } else if (area.right - speaker.right < speaker.left - area.left) {
        x0 = speaker.left - width;
    }
    int x = x0;
    if (x0 < area.left)
        x = area.left;
    else if (area.right < x0 + width)
        x = area.right - width;
    int y = y0;
    if (y0 < area.top)
        y = area.top;
    else if (area.bottom < bottom)
        y = area.bottom - height;
    return TPoint{x + (width >> 1), y};
}
