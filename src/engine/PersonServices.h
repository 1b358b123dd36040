#pragma once

#include <string>

#include "store/DataRef.h"

class TPerson;
class TSceneElement;

// What a person asks of the game beyond the interpreter's services: the sound manager for its
// walking sound, the screen view's scroll, the other persons, the command state's remembered
// destination, the loading screen and the font list.
class TPersonServices {
public:
    // Walking sounds play in this sound-manager mode.
    static constexpr int kWalkingSoundMode = 2;

    virtual ~TPersonServices() = default;

    // The host has a sound manager.
    virtual bool hasSoundManager() const = 0;
    // Plays the sound file; balance -100 (left) to 100, volume 0 to 100.
    virtual void playSound(const std::string& name, int balance, int volume, bool loop, int mode) = 0;
    virtual void stopSound(const std::string& name) = 0;
    // The screen view's horizontal scroll in scene pixels.
    virtual int scrollX() const = 0;
    // The person of a Person record (borrowed); null for none.
    virtual TPerson* findPersonOrNone(const TDataRef& person) = 0;
    // The command state remembers the current command as the one to perform on arrival.
    virtual void rememberDestination() = 0;
    // The command state performs the remembered command at the Objects record.
    virtual void arriveAt(TPerson& person, const TDataRef& object) = 0;
    // The command state performs the remembered command at the element.
    virtual void replayDestination(TSceneElement& target) = 0;
    // The host's interface panel is shown.
    virtual bool isInterfacePanelShown() const = 0;
    // The loading screen advances one step.
    virtual void loadingStep() = 0;
    // The font list's default font becomes the Font record.
    virtual void setDefaultFont(const TDataRef& font) = 0;
};
