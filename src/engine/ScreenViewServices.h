#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Point.h"
#include "store/DataRef.h"

class TFontList;
class TSaveSlot;
class TSceneElement;

// What the screen view asks of the game while it changes, draws and re-evaluates a screen:
// the persons, the panels, the cursor, the running animations and texts, and the sounds.
class TScreenViewServices {
public:
    virtual ~TScreenViewServices() = default;

    // The game window's size in pixels.
    virtual TPoint windowSize() const = 0;
    // The host takes the scene size (pixels) of a new screen and resets its scroll.
    virtual void sceneSizeChanged(int width, int height) = 0;
    // Centres the screen view on the current person.
    virtual void centreOnCurrentPerson() = 0;
    // The current person's bags become the panels (shown unless hidden or menu is set).
    virtual void usePersonPanels(bool menu) = 0;
    // The cursor for the screen: its ScreenCursor on a menu, else that of the selected command.
    virtual void setScreenCursor(const TDataRef& screen, bool menu) = 0;
    // The walking sounds of the persons whose screen is screen.
    virtual std::vector<std::string> walkingSoundsOn(const TDataRef& screen) const = 0;
    // Readies the persons for the screen (walking sounds, pictures) and answers those standing
    // on it, in the game's person order; off a menu, the others release their pictures.
    virtual std::vector<TSceneElement*> personsOn(const TDataRef& screen, bool menu) = 0;
    // Persons on the screen who speak a live text and stand show their talking animation again.
    virtual void resumeTalking(const TDataRef& screen) = 0;
    // Attaches the running animations of the element's record to it.
    virtual void attachAnimationsTo(TSceneElement& element) = 0;
    // Drops the running animations that a screen change ends.
    virtual void dropScreenAnimations() = 0;
    // Advances the running animations once.
    virtual void advanceAnimations() = 0;
    // Pauses or resumes the running animations and the background speech texts together.
    virtual void pauseAnimationsAndTexts() = 0;
    virtual void resumeAnimationsAndTexts() = 0;
    // The command state takes the current person's bag and command again.
    virtual void refreshCommandState() = 0;
    // The command state reads the element under the mouse again (enter and leave follow).
    virtual void rereadElementUnderMouse() = 0;

    // The host's fonts.
    virtual TFontList& fonts() = 0;
    // The numbers of the save games in the save folder, ascending.
    virtual std::vector<int> saveNumbers() const = 0;
    // A slot for save number of the slot size (pixels), with the host's fonts when withFont.
    virtual std::unique_ptr<TSaveSlot> makeSaveSlot(int number, int width, int height, bool withFont) = 0;

    // Sound: stops every sound except the one named (and the music when keepMusic is set).
    virtual void stopAllSoundsExcept(const std::string& name, bool keepMusic) = 0;
    // Loads the named sound files ahead.
    virtual void preloadSounds(const std::vector<std::string>& names) = 0;
    // Plays the file as music; balance -100 (left) to 100, volume 0 to 100.
    virtual void playMusic(const std::string& name, int balance, int volume) = 0;
    virtual void stopMusic() = 0;
};
