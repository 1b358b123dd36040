#pragma once

#include "base/Point.h"
#include "engine/AnimationControl.h"
#include "engine/CommandServices.h"
#include "engine/LanguageTexts.h"
#include "engine/PersonDirectory.h"
#include "engine/PointerState.h"
#include "engine/SaveGames.h"
#include "engine/ScreenViewServices.h"
#include "engine/SpeechTexts.h"
#include "store/DataRef.h"

// Everything the running actions, the interpreter, the scene elements and the screen view ask
// of the game. The game controller implements it; sound, movies, texts, persons and the
// interface are reached only through it.
class TGameServices : public TSpeechTexts,
                      public TPersonDirectory,
                      public TAnimationControl,
                      public TLanguageTexts,
                      public TPointerState,
                      public TSaveGames,
                      public TScreenViewServices,
                      public TCommandServices {
public:
    ~TGameServices() override = default;

    // The controller's cutscene flag.
    virtual void setCutsceneRunning(bool running) = 0;
    virtual void showCursor() = 0;
    virtual void hideCursor() = 0;
    virtual bool isCursorHidden() const = 0;
    virtual void showPanels() = 0;
    virtual void hidePanels() = 0;
    // Opens the Dialog record unless a dialog is open (the cursor becomes the dialog cursor).
    virtual void startDialog(const TDataRef& dialog) = 0;
    // Closes the dialog and gives back the cursor of the selected command.
    virtual void endDialog() = 0;
    // Asks the host to end the game loop.
    virtual void requestQuit() = 0;
    // The game's root record.
    virtual TDataRef gameRoot() const = 0;
    // The Screen record of the screen view; null when none is shown.
    virtual TDataRef currentScreen() const = 0;
    // The screen view re-evaluates the conditions of its objects.
    virtual void updateObjectStates() = 0;
    // Ends a running scroll at its target (centring on the followed person).
    virtual void finishScrollToPoint() = 0;
    // Makes person (a Person record) current and shows screen, with a fade when fade is set.
    virtual void switchPerson(const TDataRef& person, const TDataRef& screen, bool fade) = 0;
    // The scroll position the next screen change applies; (-1,-1): none.
    virtual void setPendingScroll(TPoint scroll) = 0;
};
