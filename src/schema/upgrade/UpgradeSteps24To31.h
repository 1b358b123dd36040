#pragma once

#include "store/DataRef.h"

class TKorvantineAdventure;

// The format upgrade steps to versions 24 to 31: moving animations, button pictures,
// fixtures and the loading screen, standing frames and polygons, absolute frame positions,
// renumbering and the owned right-click action.
class TUpgradeSteps24To31 {
public:
    explicit TUpgradeSteps24To31(TKorvantineAdventure& game) : game_(game) {}

    // Below 24.
    void movingAnimations();
    // Below 25.
    void buttonPictures();
    // Below 26.
    void fixturesAndLoading();
    // Below 27.
    void standingFramesAndPolygons();
    // Below 30.
    void absoluteFrames();
    // Below 31.
    void renumberAndOwnRightClick();

private:
    void moveFixtures(TDataRef& root);
    void makeLoading(TDataRef& root);
    void deleteUnlistedScreens(const TDataRef& root);

    TKorvantineAdventure& game_;
};
