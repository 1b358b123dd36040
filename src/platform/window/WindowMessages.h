#pragma once

#include <cstdint>

// The window message numbers that the player's window procedure, the sound graphs and the movie
// paths use, with their meanings in the window system.
constexpr std::uint32_t kWmCreate = 0x0001;
constexpr std::uint32_t kWmDestroy = 0x0002;
constexpr std::uint32_t kWmMove = 0x0003;
constexpr std::uint32_t kWmSize = 0x0005;
constexpr std::uint32_t kWmPaint = 0x000F;
constexpr std::uint32_t kWmClose = 0x0010;
constexpr std::uint32_t kWmQuit = 0x0012;
constexpr std::uint32_t kWmKeyDown = 0x0100;
constexpr std::uint32_t kWmKeyUp = 0x0101;
// Keys pressed with Alt held (and without Control), Alt itself and F10.
constexpr std::uint32_t kWmSysKeyDown = 0x0104;
constexpr std::uint32_t kWmSysKeyUp = 0x0105;
constexpr std::uint32_t kWmMouseMove = 0x0200;
constexpr std::uint32_t kWmLButtonDown = 0x0201;
constexpr std::uint32_t kWmLButtonUp = 0x0202;
constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
constexpr std::uint32_t kWmRButtonDown = 0x0204;
constexpr std::uint32_t kWmRButtonUp = 0x0205;
constexpr std::uint32_t kWmRButtonDblClk = 0x0206;
constexpr std::uint32_t kWmMButtonDown = 0x0207;
constexpr std::uint32_t kWmMButtonUp = 0x0208;
// The first number an application may give its own messages.
constexpr std::uint32_t kWmApp = 0x8000;
// A media graph has queued events (sound graphs: lParam is the sound's id; movies: 0).
constexpr std::uint32_t kWmGraphEvent = kWmApp + 1;

// A message position word: x in the low 16 bits, y in the high 16 bits, each unsigned.
constexpr std::intptr_t makePointParam(int x, int y) {
    return std::intptr_t((std::uint32_t(y) & 0xFFFFu) << 16 | (std::uint32_t(x) & 0xFFFFu));
}
constexpr int pointParamX(std::intptr_t lParam) {
    return int(std::uint32_t(lParam) & 0xFFFFu);
}
constexpr int pointParamY(std::intptr_t lParam) {
    return int(std::uint32_t(lParam) >> 16 & 0xFFFFu);
}
