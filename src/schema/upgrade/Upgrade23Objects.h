#pragma once

#include "store/DataRef.h"

class TUpgrade23Context;

// Brings the objects of games older than format version 23 into that version's form: centre
// and drawing order, direction in degrees, a name text, an owned picture record, one object of
// its own for each further picture, and the first dialog handed to the first person.
class TUpgrade23Objects {
public:
    explicit TUpgrade23Objects(TUpgrade23Context& context) : context_(context) {}
    void run();

private:
    void upgradeObject(TDataRef& object);
    static void convertDirection(TDataRef& object);
    void renewSprite(TDataRef& object);
    void splitSprites(const TDataRef& object);
    void addSpriteObject(const TDataRef& object, TDataRef& screen, const TDataRef& sprite);
    void moveFirstDialog(const TDataRef& object);

    TUpgrade23Context& context_;
};
