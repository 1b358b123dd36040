/*
 * Checks the static conversions from volume and balance to hundredths of a decibel and pan units,
 * the log text for result codes, and the id counter. The first three run over tables of input and
 * expected value, and a failed check prints the input it was for.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "media/SoundCommon.h"
#include "support/LogCapture.h"

namespace {

TEST(SoundCommonTest, VolumeMapsToThirtyFiveHundredthsOfADecibelPerStep) {
    // The input is clamped to 0..100 and then gives (volume - 100) * 35, so 50 gives -1750. The
    // two extreme values would overflow 32 bits if they were multiplied before the clamp.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {-5, 0}, {0, -3500}, {1, -3465}, {50, -1750}, {100, 0}, {150, 0}, {-2147483647, 0}, {2147483647, 0}};
    for (const auto& [volume, expected] : cases) EXPECT_EQ(TSoundCommon::mapVolume(volume), expected) << volume;
}

TEST(SoundCommonTest, BalanceMapsToAHundredfoldPanClamped) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {-150, -10000}, {-100, -10000}, {37, 3700}, {150, 10000}, {0, 0}, {2147483647, 10000}};
    for (const auto& [balance, expected] : cases) EXPECT_EQ(TSoundCommon::mapPan(balance), expected) << balance;
}

TEST(SoundCommonTest, LogResultWritesTheTextOfKnownCodesOnly) {
    const std::vector<std::pair<uint32_t, std::string>> cases = {
        {0x00040242, "DirectShow: Some of the streams in this movie are in an unsupported format\n"},
        {0x88780064, "DirectSound: The specified wave format is not supported\n"},
        {0x8878001E, "DirectSound: Buffer control requested by the caller is not available.\n"},
        {0x88780046, "DirectSound: You don't have the priority level required.\n"},
        {0x80040240, "DirectShow: The media type of this file is not recognized\n"},
        {0, ""},
        {0x12345678, ""},
        {0x80070002, ""},
    };
    for (const auto& [code, text] : cases) {
        // A new capture for each code keeps the text of one case out of the next. Unknown codes
        // write nothing, yet logResult still answers true.
        TLogCapture log;
        EXPECT_TRUE(TSoundCommon::logResult(static_cast<int32_t>(code)));
        EXPECT_EQ(log.text(), text) << std::hex << code;
    }
}

TEST(SoundCommonTest, IdsCountFromOne) {
    TSoundCommon common;
    EXPECT_EQ(common.nextId(), 1);
    EXPECT_EQ(common.nextId(), 2);
}

}  // namespace
