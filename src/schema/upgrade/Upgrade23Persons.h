#pragma once

#include "store/DataRef.h"

class TDataRefList;
class TUpgrade23Context;

// Gives every person of a game older than format version 23 what that version expects: an
// interface, font and dialog cursor, a start object, a name text, its own comment set and
// an outfit that takes over its animations as walking animations.
class TUpgrade23Persons {
public:
    explicit TUpgrade23Persons(TUpgrade23Context& context) : context_(context) {}
    void run();

private:
    void upgradePerson(TDataRef& person);
    void linkDefaults(TDataRef& person);
    void addNameText(TDataRef& person);
    void addCommentSet(TDataRef& person);
    TDataRef addOutfit(TDataRef& person);
    static void linkMirror(const TDataRef& person, const TDataRefList& animations);
    void moveAnimations(const TDataRefList& animations, TDataRef& outfit);

    TUpgrade23Context& context_;
};
