/*
 * Turns the game's volume and balance into the hundredths of a decibel the platform takes, and
 * puts known DirectShow and DirectSound result codes into words for the log. The functions keep no
 * state, and the two mappings clamp their results, so callers may pass values outside the usual
 * range.
 */
#include "media/SoundCommon.h"

#include <algorithm>

#include "base/Log.h"

namespace {

constexpr int32_t kFullVolume = 100;
constexpr int32_t kMillibelsPerStep = 35;
// What volume 0 gives, -100 x 35: quiet, though well above the platform's -10000 for silence.
constexpr int32_t kQuietest = -3500;
constexpr int32_t kFullPan = 10000;
constexpr int32_t kMillibelsPerBalance = 100;

struct TResultText {
    uint32_t code;
    const char* text;
};

// Searched from end to end, so the rows need no order, but a code listed twice would be logged
// twice. Codes beginning with 0x0004 are successes with a remark, those beginning with 0x8
// failures.
constexpr TResultText kResultTexts[] = {
    {0x0004022D, "DirectShow: An attempt to add a filter with a duplicate name succeeded with a modified name"},
    {0x00040242, "DirectShow: Some of the streams in this movie are in an unsupported format"},
    {0x00040257, "DirectShow: Cannot play back the video stream: could not find a suitable renderer"},
    {0x00040258, "DirectShow: Cannot play back the audio stream: could not find a suitable renderer"},
    {0x80004001, "DirectSound: The function called is not supported."},
    {0x80004003, "DirectShow: NULL pointer argument"},
    {0x80004004, "DirectShow: Operation aborted"},
    {0x80004005, "DirectSound: An undetermined error occurred."},
    {0x80040110, "DirectSound: The object does not support aggregation"},
    {0x80040216, "DirectShow: An object or name was not found"},
    {0x80040217, "DirectShow: No combination of intermediate filters could be found to make the connection"},
    {0x80040218, "DirectShow: No combination of filters could be found to render the stream"},
    {0x8004022F, "DirectShow: The file format is invalid"},
    {0x80040240, "DirectShow: The media type of this file is not recognized"},
    {0x80040241, "DirectShow: The source filter for this file could not be loaded"},
    {0x8004025F, "DirectShow: Cannot perform the requested function on an object that is not in the filter graph"},
    {0x80040265, "DirectShow: Cannot play back the file: the format is not supported"},
    {0x8007000E, "DirectSound: Could not allocate sufficient memory to complete request"},
    {0x80070057, "DirectSound: An invalid parameter was passed to the returning function"},
    {0x8878000A, "DirectSound: The request failed because resources were already in use by another caller"},
    {0x8878001E, "DirectSound: Buffer control requested by the caller is not available."},
    {0x88780046, "DirectSound: You don't have the priority level required."},
    {0x88780064, "DirectSound: The specified wave format is not supported"},
    {0x887800AA, "DirectSound: The Initialize method has not been called."},
};

}  // namespace

int32_t TSoundCommon::mapVolume(int32_t volume) {
    // Replaced before the subtraction, so a negative volume comes out as 0, not as the quietest.
    // 80 gives -20 x 35 = -700, and 150 gives 1750, clamped to 0.
    if (volume < 0) volume = kFullVolume;
    const int64_t millibels = static_cast<int64_t>(volume - kFullVolume) * kMillibelsPerStep;
    return static_cast<int32_t>(std::clamp<int64_t>(millibels, kQuietest, 0));
}

int32_t TSoundCommon::mapPan(int32_t balance) {
    // 64 bits keep the product from overflowing before the clamp: 250 gives 25000, held to 10000,
    // and -30 gives -3000.
    const int64_t millibels = static_cast<int64_t>(balance) * kMillibelsPerBalance;
    return static_cast<int32_t>(std::clamp<int64_t>(millibels, -kFullPan, kFullPan));
}

bool TSoundCommon::logResult(int32_t code) {
    for (const TResultText& entry : kResultTexts) {
        // Compared unsigned, since failure codes are negative as int32_t: -2147467259 matches
        // 0x80004005.
        if (entry.code == static_cast<uint32_t>(code)) logLine(entry.text);
    }
    return true;
}
