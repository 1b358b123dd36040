#pragma once

#include <cstdint>

// Result codes of the sound-buffer stand-in, in the numbers of the interface it replaces,
// so that callers log and compare them as the design does. Negative means failure.
namespace audio_result {
constexpr int32_t kOk = 0;
constexpr int32_t kFail = static_cast<int32_t>(0x80004005);
constexpr int32_t kInvalidArg = static_cast<int32_t>(0x80070057);
constexpr int32_t kBadFormat = static_cast<int32_t>(0x88780064);
constexpr int32_t kInvalidCall = static_cast<int32_t>(0x88780032);
constexpr int32_t kNoDriver = static_cast<int32_t>(0x88780078);
}  // namespace audio_result
