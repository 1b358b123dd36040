/*
 * Builds the engine's parts for a game and connects them to four service objects that the factory
 * owns. The command state, the persons and the speech texts work on those services, so their
 * makers call makeServices first; the other parts need only the game or its engine context. Since
 * parts call back on the services, the factory has to outlive what it makes.
 */
#include "engine/EnginePartsFactory.h"

#include "engine/AnimationsAdapter.h"
#include "engine/GameCommandStateServices.h"
#include "engine/CommandStateAdapter.h"
#include "engine/CurrentLanguage.h"
#include "engine/DialogAreaAdapter.h"
#include "engine/Game.h"
#include "engine/PanelServices.h"
#include "engine/PersonAdapter.h"
#include "engine/PersonServicesAdapter.h"
#include "engine/SaveController.h"
#include "engine/SpeechTextAdapter.h"
#include "engine/TextServices.h"

TEnginePartsFactory::TEnginePartsFactory(TCursorManager* cursor) : cursor_(cursor) {}

// Defined here, where the service types are complete: the header only declares them, and
// unique_ptr needs the full type to delete.
TEnginePartsFactory::~TEnginePartsFactory() = default;

// Testing texts_ alone is enough because all four are made together. They stay bound to the first
// game passed in.
void TEnginePartsFactory::makeServices(TGame& game) {
    if (texts_) return;
    texts_ = std::make_unique<TTextServices>(game);
    persons_ = std::make_unique<TPersonServicesAdapter>(game);
    commands_ = std::make_unique<TGameCommandStateServices>(game, cursor_);
    panels_ = std::make_unique<TPanelServices>(game, cursor_);
}

std::unique_ptr<TControllerCommandState> TEnginePartsFactory::makeCommandState(TGame& game) {
    makeServices(game);
    auto made = std::make_unique<TCommandStateAdapter>(game.getEngine(), *commands_);
    // Both services get a pointer to the state inside the returned object, so its owner must keep
    // it alive while they use it.
    persons_->setCommandState(&made->state());
    panels_->setCommandState(&made->state());
    return made;
}

std::unique_ptr<TGameDialogArea> TEnginePartsFactory::makeDialogArea(TGame& game) {
    return std::make_unique<TDialogAreaAdapter>(game.getEngine());
}

std::unique_ptr<TGameAnimations> TEnginePartsFactory::makeAnimations(TGame& game) {
    return std::make_unique<TAnimationsAdapter>(game);
}

std::unique_ptr<TLanguageTexts> TEnginePartsFactory::makeLanguageTexts(TGame& game) {
    return std::make_unique<TCurrentLanguage>(game.getEngine());
}

std::unique_ptr<TControllerSaves> TEnginePartsFactory::makeSaves(TGame& game) {
    return std::make_unique<TSaveController>(game);
}

std::unique_ptr<TGamePerson> TEnginePartsFactory::makePerson(TGame& game, const TDataRef& person,
                                                             const TDataRef& screen) {
    makeServices(game);
    return std::make_unique<TPersonAdapter>(person, screen, game, *persons_, *panels_, *panels_);
}

std::unique_ptr<TGameSpeechText> TEnginePartsFactory::makeSpeechText(TGame& game, bool background) {
    makeServices(game);
    return std::make_unique<TSpeechTextAdapter>(game.getEngine(), *texts_, background);
}
