#pragma once

#include <string>

#include "base/Point.h"
#include "engine/ElementLookup.h"
#include "store/DataRef.h"

// What the interpreter's commands on persons, screens and the view, the interface, sound and
// movies ask of the game. Persons are named by their Person records; the game finds the
// person element (an unknown record means the current person).
class TCommandServices : public TElementLookup {
public:
    // The three volumes of the host, 0 to 100.
    enum TVolume { kSoundVolume, kMusicVolume, kSpeechVolume };

    ~TCommandServices() override = default;

    // No main speech text is shown and no dialog is open.
    virtual bool isMainTextIdle() const = 0;

    // Persons and items.
    virtual void giveItem(const TDataRef& person, const TDataRef& object) = 0;
    virtual void removeItem(const TDataRef& person, const TDataRef& object) = 0;
    virtual void removeAllItems(const TDataRef& person) = 0;
    // Every item of giver goes to receiver.
    virtual void moveAllItems(const TDataRef& receiver, const TDataRef& giver) = 0;
    // quiet: the walk starts without its walking sound.
    virtual void walkToObject(const TDataRef& person, const TDataRef& object, bool quiet) = 0;
    virtual void walkToPoint(const TDataRef& person, TPoint point, bool quiet) = 0;
    virtual bool isWalking(const TDataRef& person) const = 0;
    virtual void stopWalking(const TDataRef& person) = 0;
    // follower follows target; action and value are its follow action and reach.
    virtual void follow(const TDataRef& follower, const TDataRef& target, const TDataRef& action, int value) = 0;
    virtual void stopFollowing(const TDataRef& person) = 0;
    virtual void setOutfit(const TDataRef& person, const TDataRef& outfit) = 0;
    // The person turns to its available direction nearest to degrees.
    virtual void setPersonDirection(const TDataRef& person, int degrees) = 0;
    // The current outfit's speed becomes speed and the person walks at it.
    virtual void setPersonSpeed(const TDataRef& person, int speed) = 0;
    virtual void setWalkingSound(const TDataRef& person, const std::string& path) = 0;
    // The font list's current font.
    virtual void setCurrentFont(const TDataRef& font) = 0;
    // The person's interface (or inventory) becomes bag; null: none.
    virtual void setPersonBag(const TDataRef& person, const TDataRef& bag, bool inventory) = 0;
    // The Animation record the person plays on command; null when it plays none.
    virtual TDataRef commandedAnimation(const TDataRef& person) const = 0;
    // The person plays animation as a commanded animation.
    virtual void playPersonAnimation(const TDataRef& person, const TDataRef& animation, bool opposite) = 0;

    // Screens and the view.
    // Places the person at the Object's position on its screen, facing away from its
    // direction, and shows that screen centred on the current person, with its music.
    virtual void changeScreenToObject(const TDataRef& person, const TDataRef& object, bool fade) = 0;
    // Shows the screen without centring, with its music.
    virtual void enterScreen(const TDataRef& screen, bool fade) = 0;
    // Places the person at the Object's position on its screen; the current screen stays.
    virtual void movePersonToObject(const TDataRef& person, const TDataRef& object) = 0;
    virtual void startScrollToPoint(TPoint point, bool centred) = 0;
    virtual void setScrollEnabled(bool enabled) = 0;
    virtual void setFollowedPerson(const TDataRef& person) = 0;
    virtual void setFollowPerson(bool follow) = 0;
    // The save-slot list moves back (up) or forward by the screen's scroll step.
    virtual void scrollSaveList(bool up) = 0;

    // The interface and the cursor.
    virtual void showCursorRecord(const TDataRef& cursor) = 0;
    virtual void selectCommand(const TDataRef& button) = 0;
    // mode 0 hides, 1 shows, 2 toggles the interface (or inventory) view.
    virtual void setPanelVisible(bool inventory, int mode) = 0;
    virtual void rememberElement() = 0;
    virtual void clickRememberedElement() = 0;
    virtual void forgetRememberedElement() = 0;

    // Sound and movies; none of them acts without a sound manager.
    virtual bool hasSoundManager() const = 0;
    virtual int volume(TVolume which) const = 0;
    virtual void setVolume(TVolume which, int volume) = 0;
    // The playing music takes the music volume again (its own volume scaled by it).
    virtual void applyMusicVolume() = 0;
    // volume is the final one (already scaled); loop repeats the sound.
    virtual void playSound(const std::string& name, int balance, int volume, bool loop) = 0;
    virtual void stopSound(const std::string& name) = 0;
    virtual void setSoundVolume(const std::string& name, int volume, int balance) = 0;
    virtual void pauseAllSounds() = 0;
    virtual void resumeAllSounds() = 0;
    // Plays the movie, scaled to the window when scaled, and returns when it ends.
    virtual void playMovie(const std::string& path, bool scaled) = 0;
};
