#pragma once

#include "store/DataRef.h"

class TCommandBag;
class TPersonElement;

// What the player is doing when an event reaches a scene element: the event, the chosen
// command and item, and the person who carries it out.
class TCommandState {
public:
    // Event kinds.
    static constexpr int kLeftClick = 1;
    static constexpr int kRightClick = 2;
    static constexpr int kDoubleClick = 3;
    static constexpr int kLongPressRelease = 4;
    static constexpr int kMouseEnters = 5;
    static constexpr int kMouseLeaves = 6;

    virtual ~TCommandState() = default;

    // The kind of the event being handled (1 to 6).
    virtual int eventKind() const = 0;
    // The Screen record of the screen view.
    virtual TDataRef screen() const = 0;
    // The person who carries out the command; null when the game has none.
    virtual TPersonElement* person() = 0;
    // The bag of the person's interface; null when none.
    virtual TCommandBag* bag() = 0;
    // The Button record of the current command; null when none.
    virtual TDataRef command() const = 0;
    // The record of the item in use; null when none.
    virtual TDataRef item() const = 0;
    // True while the item is picked up (carried by the cursor).
    virtual bool itemPicked() const = 0;
    // Forgets the item in use.
    virtual void clearItem() = 0;
    // Puts the picked item back.
    virtual void dropPickedItem() = 0;
};
