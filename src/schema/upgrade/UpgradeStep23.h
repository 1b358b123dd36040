#pragma once

#include "schema/upgrade/Upgrade23Context.h"

class TKorvantineAdventure;
class TPictureHeaderService;

// The upgrade of game data older than format version 23, which restructured the game: texts
// per language, persons with outfits and comment sets, name texts and owned picture records,
// dialog choices with answer texts and follow-up dialogs, menu screens. The sub-steps run in a
// fixed order, each seeing what the earlier ones made. Never fails: missing links are skipped.
class TUpgradeStep23 {
public:
    TUpgradeStep23(TKorvantineAdventure& game, TPictureHeaderService& headers);
    void run();

private:
    void completeScreenPictures();
    void addDefaultLanguage();
    void upgradeFonts();
    void upgradeFont(TDataRef& font);
    void upgradeRoot();
    void chooseFirstPerson();
    void upgradeBags();
    void upgradeActionParts();
    void showLoadingPicture();
    void upgradeButtons();
    void upgradeScreens();
    void upgradeActions();
    bool isOnMenuScreen(const TDataRef& action) const;
    void upgradeTexts();

    TUpgrade23Context context_;
};
