#pragma once

#include <memory>

#include "engine/GamePartsFactory.h"

class TGameCommandStateServices;
class TCursorManager;
class TGameCommandState;
class TPanelServices;
class TPersonServicesAdapter;
class TTextServices;

// Makes the engine's own parts for the controller: the command state, the speech texts, the
// dialog area, the running animations, the texts of the current language, the save games and
// the persons with their panels.
// It keeps the services those parts call back on; they answer from the controller.
class TEnginePartsFactory : public TGamePartsFactory {
public:
    // cursor: the cursor the host draws (borrowed; null: none), which shows a carried item.
    explicit TEnginePartsFactory(TCursorManager* cursor = nullptr);
    ~TEnginePartsFactory() override;

    std::unique_ptr<TControllerCommandState> makeCommandState(TGame& game) override;
    std::unique_ptr<TGameDialogArea> makeDialogArea(TGame& game) override;
    std::unique_ptr<TGameAnimations> makeAnimations(TGame& game) override;
    std::unique_ptr<TLanguageTexts> makeLanguageTexts(TGame& game) override;
    std::unique_ptr<TControllerSaves> makeSaves(TGame& game) override;
    std::unique_ptr<TGamePerson> makePerson(TGame& game, const TDataRef& person, const TDataRef& screen) override;
    std::unique_ptr<TGameSpeechText> makeSpeechText(TGame& game, bool background) override;

private:
    // The services are made on the first part, when the controller is known.
    void makeServices(TGame& game);

    TCursorManager* cursor_;
    std::unique_ptr<TTextServices> texts_;
    std::unique_ptr<TPersonServicesAdapter> persons_;
    std::unique_ptr<TGameCommandStateServices> commands_;
    std::unique_ptr<TPanelServices> panels_;
};
