#pragma once

#include <string>

#include "base/Rect.h"
#include "store/DataRef.h"

class TKorvantineAdventure;

// The format upgrade steps to versions 32 to 42: texts and animations owned where they are
// used, cursor pauses and music, the game id, the loading sprite, mouse defaults, button
// polygons and actions, person and text defaults, scroll factors and letter spacing.
class TUpgradeSteps32To42 {
public:
    explicit TUpgradeSteps32To42(TKorvantineAdventure& game) : game_(game) {}

    // Below 32.
    void ownTextsAndAnimations();
    // Below 33.
    void cursorPausesAndMusic();
    // Below 35.
    void renumberButtonsAndSeedId();
    // Below 36.
    void loadingSprite();
    // Below 37.
    void mouseDefaults();
    // Below 39.
    void holdingDefault();
    // Below 41.
    void buttonsPersonsAndTexts();
    // Below 42.
    void scrollFactorsAndSpacing();

private:
    // The area of a button before version 41: ButtonArea, or its active picture's place.
    static TRect buttonArea(const TDataRef& button);
    // A name text in parentheses is a hint of the authoring tool, not shown.
    static bool isParenthesised(const std::string& text);
    void ownActionPartTexts();
    void ownDialogPartTexts();
    void moveObjectAnimations();
    void upgradeButton(TDataRef& button);

    TKorvantineAdventure& game_;
};
