/*
 * Rewrites the stored records of older games in place, one public step per format version. Most
 * steps walk a whole table through TUpgradeRecords::forEach and change fields of its records; the
 * id, loading and mouse steps work on the game's root record or the loading record linked from it.
 * Texts, animations and button actions are copied or moved under the record that uses them. The
 * steps share only the game reference and overwrite what they find, so a step run on data that
 * already has its version would replace stored values with defaults.
 */
#include "schema/upgrade/UpgradeSteps32To42.h"

#include <string>
#include <vector>

#include "schema/KorvantineAdventure.h"
#include "schema/Random.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/UpgradeOperations.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kCursorFramePause = 400;
constexpr int kFullVolume = 100;
constexpr int kDefaultHoldTime = 600;
constexpr int kAreaActionKind = 7;
constexpr int kDialogVerticalSpace = 10;
constexpr int kNoScrollFactor = 100;
constexpr int kVerticalLetterSpacing = 3;

// All four sides must match for an area to count as unset: -1,-1,-1,-1 and 0,0,0,0 do, while
// 0,0,10,0 is still taken as an area.
bool isNoArea(const TRect& area) {
    const bool unset = area.left == -1 && area.top == -1 && area.right == -1 && area.bottom == -1;
    const bool zero = area.left == 0 && area.top == 0 && area.right == 0 && area.bottom == 0;
    return unset || zero;
}

// The frames are changed in a local list, so the pauses reach the cursor only when the whole list
// is stored back.
void setFramePauses(TDataRef& cursor, int fieldId) {
    std::vector<TSpriteDef> frames;
    cursor.getSprites(fieldId, frames);
    for (TSpriteDef& frame : frames) frame.setPause(kCursorFramePause);
    TUpgradeRecords::storeSprites(cursor, fieldId, frames);
}

}  // namespace

void TUpgradeSteps32To42::ownTextsAndAnimations() {
    ownActionPartTexts();
    ownDialogPartTexts();
    moveObjectAnimations();
}

void TUpgradeSteps32To42::ownActionPartTexts() {
    // A part that owns its text, as every new part does, keeps it; the parts that only name
    // it get copies of their own.
    TUpgradeRecords::forEach(game_, TableIndex::ActionParts, [&](TDataRef& part) {
        // The link is followed only when it leads to a record of the Texts table; a link to
        // anything else stays as it is.
        const TDataRef text = part.getLink(XmlId::ActionPartLink);
        if (TUpgradeRecords::isRecordOf(text, TableIndex::Texts)) {
            TUpgradeRecords::ownLinked(part, XmlId::ActionPartLink, text, false, true);
        }
    });
}

void TUpgradeSteps32To42::ownDialogPartTexts() {
    TUpgradeRecords::forEach(game_, TableIndex::DialogParts, [&](TDataRef& part) {
        // Answers a null reference both for a link that leads to no text and for a text whose
        // parent is already this part, so the one isNull test at each use covers both cases and
        // owned texts are not copied again.
        const auto foreignText = [&](int fieldId) {
            const TDataRef text = part.getLink(fieldId);
            const bool foreign =
                TUpgradeRecords::isRecordOf(text, TableIndex::Texts) && text.getParent() != part;
            return foreign ? text : TDataRef();
        };
        const TDataRef text = foreignText(XmlId::DialogPartText);
        if (!text.isNull()) TUpgradeRecords::ownLinked(part, XmlId::DialogPartText, text, false, true);
        const TDataRef answer = foreignText(XmlId::DialogPartAnswerText);
        if (!answer.isNull())
            TUpgradeRecords::ownLinked(part, XmlId::DialogPartAnswerText, answer, true, true);
    });
}

void TUpgradeSteps32To42::moveObjectAnimations() {
    TUpgradeRecords::forEach(game_, TableIndex::Objects, [&](TDataRef& object) {
        TDataRef animation = object.getLink(XmlId::ObjectAnimation);
        // An animation that the object merely refers to is left alone, link included.
        if (!TUpgradeRecords::isOwnedBy(animation, object, XmlId::ObjectAnimation)) return;
        // An owned animation without sprites is deleted instead of moved, so no empty entry gets
        // into the object's animation list.
        if (animation.getCount(XmlId::AnimationSprites) == 0) {
            animation.deleteObject();
            return;
        }
        // Linked only once the move's run has ended: its end deletes the source, which clears
        // the link that owned it.
        const TDataRef moved = TUpgradeRecords::moveOwned(animation, object, XmlId::ObjectAnimations);
        object.setLink(XmlId::ObjectAnimation, moved);
    });
}

void TUpgradeSteps32To42::cursorPausesAndMusic() {
    TUpgradeRecords::forEach(game_, TableIndex::Cursors, [](TDataRef& cursor) {
        setFramePauses(cursor, XmlId::CursorSpritesActive);
        setFramePauses(cursor, XmlId::CursorSpritesInActive);
    });
    TUpgradeRecords::forEach(game_, TableIndex::Screens, [](TDataRef& screen) {
        screen.setInt(XmlId::ScreenMusicBalance, 0);
        screen.setInt(XmlId::ScreenMusicVolume, kFullVolume);
    });
}

void TUpgradeSteps32To42::renumberButtonsAndSeedId() {
    TUpgradeRecords::forEach(game_, TableIndex::Bags, [](TDataRef& bag) {
        TUpgradeRecords::entries(bag, XmlId::BagButtons).renumberOrder();
    });
    // The id is the first number drawn after seeding, so the order of these two lines matters; it
    // is stored as decimal text.
    currentRandom().seedWithTime();
    game_.getRoot().setString(XmlId::GameId, std::to_string(currentRandom().next()));
}

// Moves the status picture out of the loading record into a sprite record of its own, placed at
// the top left corner of the status bar. The old field is emptied last, after the picture has been
// stored in its new place.
void TUpgradeSteps32To42::loadingSprite() {
    TDataRef loading = game_.getRoot().getLink(XmlId::GameLoading);
    TDataRef sprite =
        TUpgradeRecords::createOwned(loading, TableIndex::Sprites, XmlId::LoadingStatusSpriteLink);
    // Without a new record to hold it, the picture stays in its old field.
    if (sprite.isNull()) return;
    TSpriteDef picture = loading.getSprite(XmlId::LoadingStatusSprite);
    const TRect bar = loading.getRect(XmlId::LoadingStatusBar);
    // A percent of 0 keeps the picture's scale.
    picture.setPosition(TPoint{bar.left, bar.top}, 0);
    sprite.setSprite(XmlId::SpriteSprite, picture);
    loading.setSprite(XmlId::LoadingStatusSprite, TSpriteDef());
}

void TUpgradeSteps32To42::mouseDefaults() {
    TDataRef root = game_.getRoot();
    root.setInt(XmlId::GameLeftMouseDblClick, 0);
    root.setInt(XmlId::GameLeftMouseHold, 0);
    root.setInt(XmlId::GameHoldTime, kDefaultHoldTime);
}

void TUpgradeSteps32To42::holdingDefault() {
    game_.getRoot().setInt(XmlId::GameLeftMouseHolding, 0);
}

// Actions 1 to 3 take the picture's place even when an area is set. The picture gives the corner
// and its cutting gives the size: a position of 100,50 with a cutting of 10,20,42,36 is 32 wide
// and 16 high and yields 100,50,132,66.
TRect TUpgradeSteps32To42::buttonArea(const TDataRef& button) {
    const TRect area = button.getRect(XmlId::ButtonArea);
    const int action = button.getInt(XmlId::ButtonAction);
    if (!isNoArea(area) && (action < 1 || action > 3)) return area;
    const TSpriteDef picture = button.getLink(XmlId::ButtonActiveSprite).getSprite(XmlId::SpriteSprite);
    const TPoint place = picture.getPosition();
    const TRect& cutting = picture.getRect();
    // Computed in 64 bits because extreme stored coordinates could overflow an int in the
    // subtraction or the addition; wrapToInt brings the sums back to int.
    const int64_t width = int64_t{cutting.right} - cutting.left;
    const int64_t height = int64_t{cutting.bottom} - cutting.top;
    return TRect{place.x, place.y, TUpgradeOperations::wrapToInt(place.x + width),
                 TUpgradeOperations::wrapToInt(place.y + height)};
}

// A text that is only "(" fails because its last character is no ")", while "()" passes. Only the
// two ends are looked at, so "(a) or (b)" passes too.
bool TUpgradeSteps32To42::isParenthesised(const std::string& text) {
    return !text.empty() && text.front() == '(' && text.back() == ')';
}

void TUpgradeSteps32To42::upgradeButton(TDataRef& button) {
    const TRect area = buttonArea(button);
    // The corners run from the top left by way of the top right, bottom right and bottom left. A
    // button with neither an area nor a picture place gets no polygon written.
    if (!isNoArea(area)) {
        button.setPoints(XmlId::ButtonPolygon,
                         {TPoint{area.left, area.top}, TPoint{area.right, area.top},
                          TPoint{area.right, area.bottom}, TPoint{area.left, area.bottom}});
    }
    const TDataRef action = button.getLink(XmlId::ButtonAreaAction);
    if (action.isNull()) return;
    // The button's own action goes over to the list, and the links to it and into it go to
    // its copy. One that the button only refers to belongs elsewhere and stays, with its links.
    const bool owned = TUpgradeRecords::isOwnedBy(action, button, XmlId::ButtonAreaAction);
    TDataRef copy = owned ? TUpgradeRecords::moveOwned(action, button, XmlId::ButtonActions)
                          : TUpgradeRecords::copyOwned(action, button, XmlId::ButtonActions);
    // Only the entry in the button's list gets this kind; a shared action that was copied keeps
    // its own.
    copy.setInt(XmlId::ActionExecutionType, kAreaActionKind);
    // A move deletes its source, which already clears the link. After a copy the source lives on,
    // so the link has to be cleared here.
    if (!owned) button.clearLink(XmlId::ButtonAreaAction);
}

void TUpgradeSteps32To42::buttonsPersonsAndTexts() {
    TUpgradeRecords::forEach(game_, TableIndex::Buttons, [&](TDataRef& button) { upgradeButton(button); });
    TUpgradeRecords::forEach(game_, TableIndex::Persons, [](TDataRef& person) {
        person.setBool(XmlId::PersonScale, true);
        // The active font starts out equal to the normal one.
        person.setLink(XmlId::PersonActiveFont, person.getLink(XmlId::PersonFont));
        person.setInt(XmlId::PersonDialogVerticalSpace, kDialogVerticalSpace);
    });
    TUpgradeRecords::forEach(game_, TableIndex::ActionParts, [](TDataRef& part) {
        const int command = part.getInt(XmlId::ActionPartCommand);
        // Only these two commands have their number reset; other parts keep theirs.
        if (command == 64 || command == 65) part.setInt(XmlId::ActionPartInt, 0);
    });
    TUpgradeRecords::forEach(game_, TableIndex::Objects, [](TDataRef& object) {
        // The entries of the object's name are tested one by one, so one language's text can be
        // emptied while another stays.
        const TDataRefList names =
            TUpgradeRecords::entries(object.getLink(XmlId::ObjectName), XmlId::TextAll);
        for (int index = 0; index < names.count(); ++index) {
            TDataRef name = names.at(index);
            if (isParenthesised(name.getString(XmlId::TextLanguageText)))
                name.setString(XmlId::TextLanguageText, "");
        }
    });
    TUpgradeRecords::forEach(game_, TableIndex::TextLanguages, [](TDataRef& text) {
        // The whole text must be "<p1>" and the entry must have a sound path; "<p1>" without a
        // sound, or within a longer text, is kept.
        if (text.getString(XmlId::TextLanguageText) == "<p1>" &&
            !text.getPath(XmlId::TextLanguageSound).isEmpty()) {
            text.setString(XmlId::TextLanguageText, "<pa>");
        }
    });
}

void TUpgradeSteps32To42::scrollFactorsAndSpacing() {
    TUpgradeRecords::forEach(game_, TableIndex::Objects, [](TDataRef& object) {
        object.setInt(XmlId::ScrollFactorX, kNoScrollFactor);
        object.setInt(XmlId::ScrollFactorY, kNoScrollFactor);
    });
    TUpgradeRecords::forEach(game_, TableIndex::Fonts, [](TDataRef& font) {
        font.setInt(XmlId::VerticalLetterSpacing, kVerticalLetterSpacing);
    });
}
