#pragma once

#include <string>
#include <vector>

// How a dialog ends.
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

// What a dialog's logic asks of the window that shows it.
class TDialogHost {
public:
    virtual ~TDialogHost() = default;
    // An information box with an OK button; returns when the user has closed it.
    virtual void messageBox(const std::string& text, const std::string& caption) = 0;
    // Runs the game-description dialog over lines (UTF-8 or ISO-8859-1) until the user closes it.
    virtual void showDescription(const std::vector<std::string>& lines) = 0;
    // Ends the dialog with kDialogOk or kDialogCancel once the current handler returns.
    virtual void end(int code) = 0;
};
