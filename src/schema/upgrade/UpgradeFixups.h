#pragma once

#include <string>

#include "store/DataRef.h"

class TKorvantineAdventure;

// The fix-ups that every game load runs after the format upgrade steps, version 42 included.
class TUpgradeFixups {
public:
    explicit TUpgradeFixups(TKorvantineAdventure& game) : game_(game) {}

    // Runs them all in order. False when the game has screens but no first person.
    bool run();

private:
    // "<br>" becomes a line feed; a text of two characters or more loses its trailing blanks
    // and line feeds, its first character always staying.
    static std::string trimText(const std::string& text);
    // The point of the object's screen nearest to its area centre, or (-1,-1) when none is
    // nearer than the search start.
    static TPoint nearestScreenPoint(const TDataRef& object);
    void fixTexts();
    void fixObjects();
    void rollRandomValues();
    void giveDialogPartsActions();
    bool checkFirstPerson();

    TKorvantineAdventure& game_;
};
