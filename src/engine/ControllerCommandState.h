#pragma once

#include <string>

#include "engine/SceneElement.h"
#include "store/DataRef.h"

// The command state as the controller feeds it: the element under the mouse, the command line
// and the events of clicks. The command state implements it.
class TControllerCommandState {
public:
    virtual ~TControllerCommandState() = default;

    virtual void setElementUnderMouse(TSceneElement* element) = 0;
    // Null when none.
    virtual TSceneElement* elementUnderMouse() const = 0;
    // The line under the mouse ("Look at door").
    virtual std::string actionText() = 0;
    // The element under the mouse handles an event of the kind (TCommandState::k...).
    virtual void handleEvent(int eventKind) = 0;
    // The carried item goes back.
    virtual void dropCarriedItem() = 0;
    // The element under the mouse may be walked to with the standard command and no item.
    virtual bool walksWithStandardCommand() const = 0;
    // Takes the current person, its panels and command again.
    virtual void refresh() = 0;
    // refresh, drop a carried item and forget the element under the mouse and the one remembered.
    virtual void reset() = 0;
    // Reads the element under the mouse again (enter and leave follow).
    virtual void rereadElementUnderMouse() = 0;
    // The element under the mouse is remembered; a click on the remembered one makes it the
    // element under the mouse and left-clicks it.
    virtual void rememberElement() = 0;
    virtual void clickRememberedElement() = 0;
    virtual void forgetRememberedElement() = 0;
    // What a hit test of the current command may hit.
    virtual THitOptions hitOptions() const = 0;
    // The Button record of the selected command; null when none.
    virtual TDataRef selectedCommand() const = 0;
    // The pending destination and the remembered element, in the game's root record.
    virtual void storeState() const = 0;
    virtual void restoreState() = 0;
};
