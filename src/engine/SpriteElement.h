#pragma once

#include <string>

#include "engine/SceneElement.h"
#include "graphics/Sprite.h"

class TGameServices;
class TLanguageTexts;

// A scene element that shows an Object record: its sprite (ObjectSprite) or its animation
// (ObjectAnimation), with the record's actions and display name. Made inactive.
class TSpriteElement : public TSceneElement {
public:
    TSpriteElement(const TDataRef& record, TGameServices& game);

    // Activating starts ObjectAnimation; deactivating stops it and releases the sprite's picture.
    void setActive(bool active) override;
    // The record's ObjectActions.
    void getActions(TDataRefList& out) const override;
    // ObjectName in the current language; "" when there is none.
    std::string getDisplayName() const override;

protected:
    TGameServices& game() const { return game_; }
    TSprite& objectSprite() { return objectSprite_; }

private:
    TGameServices& game_;
    TSprite objectSprite_;
};

// The name the command state shows for an Object record: ObjectName in the current language,
// else the record's own name; "" for a null record.
std::string objectDisplayName(const TDataRef& object, const TLanguageTexts& texts);
