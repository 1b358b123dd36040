/*
 * Repairs loaded records in place: it cleans texts, drops empty object pictures, places objects
 * that have no position, rolls random values and makes sure that dialog parts have an action with
 * a part in it. run() calls the passes in turn, and each walks one table through
 * TUpgradeRecords::forEach, writing straight back into the records. Only the closing first-person
 * check decides the result, so a false answer comes after the changes are already made.
 */
#include "schema/upgrade/UpgradeFixups.h"

#include <cmath>

#include "base/Log.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/TextReplace.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/GameUpgrade.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "store/SpriteDef.h"

namespace {

const TPoint kUnsetPoint{-1, -1};
// The distance the nearest-point search starts with: a point must be strictly nearer.
constexpr int kSearchStart = 65000;

bool isTrailing(char letter) {
    return letter == ' ' || letter == '\n';
}

// The truncated distance of point from centre, each difference taken one further, as the
// authoring tool measured it (the +1 decides between points).
int64_t distance(const TPoint& point, const TPoint& centre) {
    // With the centre at (10,10), the point (12,10) gives dx 3 and dy 1, so 3, while (8,10) gives
    // dx -1 and dy 1, so 1, although both lie two away. Converting to double before subtracting
    // keeps far-apart coordinates from overflowing.
    const double dx = static_cast<double>(point.x) - centre.x + 1;
    const double dy = static_cast<double>(point.y) - centre.y + 1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Capped at the search start, so a point that far away can never win the strict comparison in
    // nearestScreenPoint.
    return length < static_cast<double>(kSearchStart) ? static_cast<int64_t>(length) : kSearchStart;
}

}  // namespace

bool TUpgradeFixups::run() {
    TDataRef root = game_.getRoot();
    root.setString(XmlId::About, replaceAll(root.getString(XmlId::About), "<br>", "\n"));
    fixTexts();
    fixObjects();
    rollRandomValues();
    giveDialogPartsActions();
    return checkFirstPerson();
}

std::string TUpgradeFixups::trimText(const std::string& text) {
    // Replaced before the trimming, so that closing "<br>" marks are cut off too: "Go<br><br>"
    // ends as "Go".
    std::string result = replaceAll(text, "<br>", "\n");
    if (result.size() < 2 || !isTrailing(result.back())) return result;
    // "ab \n" shrinks from 4 to 2 characters; " \n" stops at 1 and keeps its blank.
    size_t end = result.size();
    while (end > 1 && isTrailing(result[end - 1])) --end;
    result.resize(end);
    return result;
}

TPoint TUpgradeFixups::nearestScreenPoint(const TDataRef& object) {
    const TDataRef screen = object.getParent();
    if (!TUpgradeRecords::isRecordOf(screen, TableIndex::Screens)) return kUnsetPoint;
    const TPoint centre = object.getPoint(XmlId::ObjectAreaCenter);
    const TDataRefList points = TUpgradeRecords::entries(screen, XmlId::ScreenPoints);
    TPoint nearest = kUnsetPoint;
    int64_t best = kSearchStart;
    for (int index = 0; index < points.count(); ++index) {
        if (points.at(index).isNull()) continue;
        const TPoint position = points.at(index).getPoint(XmlId::PointPosition);
        const int64_t length = distance(position, centre);
        // Strictly less, so of two equally distant points the one with the lower order number
        // wins.
        if (length < best) {
            best = length;
            nearest = position;
        }
    }
    return nearest;
}

void TUpgradeFixups::fixTexts() {
    TUpgradeRecords::forEach(game_, TableIndex::TextLanguages, [](TDataRef& text) {
        text.setString(XmlId::TextLanguageText, trimText(text.getString(XmlId::TextLanguageText)));
    });
}

void TUpgradeFixups::fixObjects() {
    TUpgradeRecords::forEach(game_, TableIndex::Objects, [](TDataRef& object) {
        TDataRef sprite = object.getLink(XmlId::ObjectSprite);
        // Done ahead of the fixture test, so fixtures lose an empty picture record as well.
        if (!sprite.isNull() && sprite.getSprite(XmlId::SpriteSprite).isEmpty()) sprite.deleteObject();
        if (object.getBool(XmlId::ObjectIsFixture)) return;
        const TPoint position = object.getPoint(XmlId::ObjectPosition);
        // Only both coordinates at -1 count as unset. If no point is found, (-1,-1) is written
        // back and the object stays unplaced.
        if (position.x == -1 && position.y == -1) {
            object.setPoint(XmlId::ObjectPosition, nearestScreenPoint(object));
        }
    });
}

void TUpgradeFixups::rollRandomValues() {
    TUpgradeRecords::forEach(game_, TableIndex::Values, [](TDataRef& value) {
        if (!value.getBool(XmlId::ValueRandom)) return;
        TKorvantineAdventure::setRandomValueInt(value, value.getInt(XmlId::ValueRandomMin),
                                                value.getInt(XmlId::ValueRandomMax));
    });
}

void TUpgradeFixups::giveDialogPartsActions() {
    TUpgradeRecords::forEach(game_, TableIndex::DialogParts, [](TDataRef& part) {
        TDataRef action = part.getLink(XmlId::DialogPartAction);
        if (action.isNull())
            action = TUpgradeRecords::createOwned(part, TableIndex::Actions, XmlId::DialogPartAction);
        // Tested for existing and new actions alike, and only after creation, so an action that
        // already has parts gets no extra one. The null test covers a creation that failed.
        if (!action.isNull() && TUpgradeRecords::entries(action, XmlId::ActionActionParts).count() == 0) {
            TUpgradeRecords::createOwned(action, TableIndex::ActionParts, XmlId::ActionActionParts);
        }
    });
}

bool TUpgradeFixups::checkFirstPerson() {
    // A game without screens passes even when it has no first person.
    if (game_.getObjectCount(TableIndex::Screens) < 1 ||
        !game_.getRoot().getLink(XmlId::GameFirstPerson).isNull()) {
        return true;
    }
    logLine(kNoFirstPersonLine);
    return false;
}
