#pragma once

#include "store/DataRef.h"

class TKorvantineAdventure;

// The format upgrade steps of games older than version 22: polygons from point chains,
// button pictures, area centres, named pictures, the standard command button, action kinds.
class TUpgradeEarlySteps {
public:
    explicit TUpgradeEarlySteps(TKorvantineAdventure& game) : game_(game) {}

    // Below 25: borders and object areas become polygons; buttons get their picture records.
    void borderPolygons();
    // Up to 14: a button of two pictures keeps them in its picture records.
    void twoPictureButtons();
    // Below 17: unset area centres, the fade delay and the screen defaults that came with it.
    void areaCentres();
    // Below 18: pictures become named pictures.
    void namedPictures();
    // Below 20: the standard command becomes a button of the current bag.
    void standardCommandButton();
    // Below 22: actions of the old standard kind, scroll and walking speed.
    void actionKinds();

private:
    TDataRef root() const;

    TKorvantineAdventure& game_;
};
