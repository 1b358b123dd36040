#pragma once

#include <memory>

#include "engine/GameAnimations.h"
#include "engine/ControllerCommandState.h"
#include "engine/GameDialogArea.h"
#include "engine/GamePerson.h"
#include "engine/ControllerSaves.h"
#include "engine/GameSpeechText.h"
#include "engine/LanguageTexts.h"

class TGame;

// Makes the parts of the controller that hold a back reference to it. Each answers null for a
// part that is not there; the controller then does without it (and logs that once).
class TGamePartsFactory {
public:
    virtual ~TGamePartsFactory() = default;

    virtual std::unique_ptr<TControllerCommandState> makeCommandState(TGame&) { return nullptr; }
    virtual std::unique_ptr<TGameDialogArea> makeDialogArea(TGame&) { return nullptr; }
    virtual std::unique_ptr<TGameAnimations> makeAnimations(TGame&) { return nullptr; }
    virtual std::unique_ptr<TLanguageTexts> makeLanguageTexts(TGame&) { return nullptr; }
    virtual std::unique_ptr<TControllerSaves> makeSaves(TGame&) { return nullptr; }
    // A runtime person for the Person record, starting on screen.
    virtual std::unique_ptr<TGamePerson> makePerson(TGame&, const TDataRef&, const TDataRef&) { return nullptr; }
    // A speech text; background: one that runs beside the main text.
    virtual std::unique_ptr<TGameSpeechText> makeSpeechText(TGame&, bool) { return nullptr; }
};
