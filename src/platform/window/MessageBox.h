#pragma once

#include <string>

// Message box styles and answers, with the window system's numbers.
constexpr unsigned kMbOk = 0x0000;
constexpr unsigned kMbYesNo = 0x0004;
constexpr unsigned kMbIconHand = 0x0010;  // the error icon
constexpr unsigned kMbIconError = kMbIconHand;
constexpr unsigned kMbIconQuestion = 0x0020;
constexpr unsigned kMbIconInformation = 0x0040;
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Shows a modal message to the player, without owner window.
class TMessageBox {
public:
    virtual ~TMessageBox() = default;
    // Shows text under caption with the buttons and icon of style (kMb...); answers the button
    // chosen (kIdOk, kIdYes or kIdNo).
    virtual int show(const std::string& text, const std::string& caption, unsigned style) = 0;
};
