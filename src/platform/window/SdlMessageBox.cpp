/*
 * Shows a message through SDL with the kId values as button ids, so the id SDL reports is already
 * the answer. If SDL cannot show the box, the text goes to the fallback stream and a fixed answer
 * is given.
 */
#include "platform/window/SdlMessageBox.h"

#include <SDL.h>

namespace {

std::uint32_t iconFlags(unsigned style) {
    if (style & kMbIconHand) return SDL_MESSAGEBOX_ERROR;
    if (style & kMbIconQuestion) return SDL_MESSAGEBOX_WARNING;
    return SDL_MESSAGEBOX_INFORMATION;
}

}  // namespace

int TSdlMessageBox::show(const std::string& text, const std::string& caption, unsigned style) {
    // The low four bits select the buttons: 0x0024, a question icon with Yes and No, leaves 4.
    const bool yesNo = (style & 0xF) == kMbYesNo;
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kIdYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIdNo, "No"},
    };
    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIdOk, "OK"},
    };
    const SDL_MessageBoxData box = {iconFlags(style), nullptr,       caption.c_str(),
                                    text.c_str(),     yesNo ? 2 : 1, yesNo ? yesNoButtons : okButton,
                                    nullptr};
    int chosen = 0;
    // A box closed without a button (its window closed) counts as the escape button.
    if (SDL_ShowMessageBox(&box, &chosen) == 0) return chosen != -1 ? chosen : yesNo ? kIdNo : kIdOk;
    std::fprintf(fallback_, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(fallback_);
    // With no box shown the answer is Yes, whereas closing a shown box answers No.
    return yesNo ? kIdYes : kIdOk;
}
