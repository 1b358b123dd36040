#pragma once

#include "store/DataRef.h"

class TUpgrade23Context;

// Turns the dialog commands of games older than format version 23 into fields of the
// dialog choices: the answer text (command 23) and the follow-up dialog (command 13).
class TUpgrade23Dialogs {
public:
    explicit TUpgrade23Dialogs(TUpgrade23Context& context) : context_(context) {}
    void run();

private:
    void upgradePart(TDataRef& part);
    void takeAnswerText(TDataRef& part, const TDataRef& entry);
    void takeNextDialog(TDataRef& part, const TDataRef& entry);

    TUpgrade23Context& context_;
};
