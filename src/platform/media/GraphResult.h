#pragma once

#include <cstdint>

// Result and event codes of the sound graph, in the numbers of the interface it replaces.
namespace graph_result {
constexpr int32_t kOk = 0;
constexpr int32_t kFalse = 1;
constexpr int32_t kPartialRender = 0x00040242;
constexpr int32_t kNotImplemented = static_cast<int32_t>(0x80004001);
constexpr int32_t kAbort = static_cast<int32_t>(0x80004004);
constexpr int32_t kUnexpected = static_cast<int32_t>(0x8000FFFF);
constexpr int32_t kCannotRender = static_cast<int32_t>(0x80040218);
constexpr int32_t kUnknownFileType = static_cast<int32_t>(0x80040240);
constexpr int32_t kFileNotFound = static_cast<int32_t>(0x80070002);
}  // namespace graph_result

namespace graph_event {
constexpr int32_t kComplete = 1;   // the stream played to its end
constexpr int32_t kUserAbort = 2;  // the user ended playback
}  // namespace graph_event
