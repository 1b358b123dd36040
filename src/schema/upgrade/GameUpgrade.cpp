/*
 * Upgrades the records of an older game file by walking a fixed table of steps and running those
 * whose version bound lies above the file's version. The steps work on the same game in place, so
 * later ones build on what earlier ones stored. The fix-ups come last and alone decide the result.
 */
#include "schema/upgrade/GameUpgrade.h"

#include <functional>
#include <string>
#include <utility>

#include "base/Log.h"
#include "schema/KorvantineAdventure.h"
#include "schema/upgrade/UpgradeEarlySteps.h"
#include "schema/upgrade/UpgradeFixups.h"
#include "schema/upgrade/UpgradeStep23.h"
#include "schema/upgrade/UpgradeSteps24To31.h"
#include "schema/upgrade/UpgradeSteps32To42.h"

bool TGameUpgrade::run(int fileVersion) {
    TUpgradeEarlySteps early(game_);
    TUpgradeSteps24To31 middle(game_);
    TUpgradeSteps32To42 late(game_);
    // Each step with the version it brings the file to; in this order, so that an old file
    // passes through every later step too (the first runs before the second).
    const std::pair<int, std::function<void()>> steps[] = {
        {25, [&] { early.borderPolygons(); }},
        {15, [&] { early.twoPictureButtons(); }},
        {17, [&] { early.areaCentres(); }},
        {18, [&] { early.namedPictures(); }},
        {20, [&] { early.standardCommandButton(); }},
        {22, [&] { early.actionKinds(); }},
        {23, [&] { TUpgradeStep23(game_, headers_).run(); }},
        {24, [&] { middle.movingAnimations(); }},
        {25, [&] { middle.buttonPictures(); }},
        {26, [&] { middle.fixturesAndLoading(); }},
        {27, [&] { middle.standingFramesAndPolygons(); }},
        {30, [&] { middle.absoluteFrames(); }},
        {31, [&] { middle.renumberAndOwnRightClick(); }},
        {32, [&] { late.ownTextsAndAnimations(); }},
        {33, [&] { late.cursorPausesAndMusic(); }},
        {35, [&] { late.renumberButtonsAndSeedId(); }},
        {36, [&] { late.loadingSprite(); }},
        {37, [&] { late.mouseDefaults(); }},
        {39, [&] { late.holdingDefault(); }},
        {41, [&] { late.buttonsPersonsAndTexts(); }},
        {42, [&] { late.scrollFactorsAndSpacing(); }},
    };
    std::string ran;
    // Counts table rows, including skipped ones, so the log names a step by its position and not
    // by its version. A file of version 40 logs 20 and 21 for the steps, then 22 for the fix-ups.
    int number = 0;
    for (const auto& [below, step] : steps) {
        ++number;
        // The bound is exclusive: a file of version 24 runs the first row (25), skips the rows for
        // 15 to 24, and goes on from the second row for 25.
        if (fileVersion >= below) continue;
        step();
        ran += " " + std::to_string(number);
    }
    const bool complete = TUpgradeFixups(game_).run();
    logLine("TGameUpgrade::run: format version " + std::to_string(fileVersion) +
            " upgraded through the steps" + ran + " " + std::to_string(number + 1));
    return complete;
}
