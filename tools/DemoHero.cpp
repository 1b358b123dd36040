/*
 * Builds the hero's records under the game root: two fonts, an interface panel, a person with a
 * walk, two conditions and one dialog. addDemoHero calls the helpers in an order where each record
 * exists before another one links to it: fonts before panel and person, the panel before it
 * becomes the current interface, the conditions before the dialog that tests one of them. The
 * handles needed afterwards go back in TDemoHero. setWords reads the standard language from the
 * root, so that link has to be set before any of this runs.
 */
#include "tools/DemoHero.h"

#include <iterator>

#include "schema/OwnedRecord.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "tools/DemoFont.h"
#include "tools/DemoRecords.h"
#include "tools/DemoSounds.h"

namespace {

constexpr const char* kHero = "Hero";
// The hero's pictures are 32 by 64, so this is the middle of the width and the row just below the
// last one, 63.
constexpr TPoint kFeet{16, 64};  // the hero's feet in his pictures
constexpr TPoint kUsePlace{10, 5};
constexpr TRect kHoverText{120, 12, 400, 30};  // the command line, in the panel
// Lies within the dialog box picture, which is 640 by 100 and starts at y 380: the text begins 12
// pixels below its top and ends at 470, before its last row, 479.
constexpr TRect kDialogArea{20, 392, 620, 470};
constexpr TPoint kDialogPlace{0, 380};
constexpr int kItemSlots = 3;
constexpr TRect kFirstSlot{440, 4, 495, 35};
// Slots are 56 pixels wide, so a step of 64 leaves 8 between them. The third spans x 568 to 623
// and still fits the 640 pixel panel; a fourth would not.
constexpr int kSlotStep = 64;
constexpr int kEndTheDialog = 2;  // the dialog ends after this choice

// The walk frames of the new outfit's four walk animations, in their creation order.
const TDemoPictureId kWalkFrames[][2] = {
    {TDemoPictureId::HeroFront1, TDemoPictureId::HeroFront2},
    {TDemoPictureId::HeroBack1, TDemoPictureId::HeroBack2},
    {TDemoPictureId::HeroLeft1, TDemoPictureId::HeroLeft2},
    {TDemoPictureId::HeroRight1, TDemoPictureId::HeroRight2},
};

// Both fonts share one sheet layout, so the rects and the alphabet are the same for each and only
// the picture path depends on id.
TDataRef addFont(TDataRef& root, const std::string& directory, TDemoFontId id, const char* name) {
    const TDemoFontSheet sheet = demoFontSheet();
    TDataRef font = createOwnedRecord(root, TableIndex::Fonts, XmlId::FontLinks);
    font.setName(name);
    TSpriteDef picture;
    picture.setPath(demoPath(directory, demoFontPath(id)));
    picture.setRect(sheet.sheet);
    font.setSprite(XmlId::FontSprite, picture);
    font.setString(XmlId::FontAlphabet, sheet.alphabet);
    font.setRects(XmlId::FontLetters, sheet.letters);
    return font;
}

// Both pictures of a button show the same: the selected command is told by the cursor.
TDataRef addButton(TDataRef& bag, const std::string& directory, int kind, const std::string& name) {
    // The clickable polygon is left to the caller, since it depends on where the button's picture
    // is placed.
    TDataRef button = createOwnedRecord(bag, TableIndex::Buttons, XmlId::BagButtons);
    button.setName(name);
    button.setInt(XmlId::ButtonAction, kind);
    setWords(button.getLink(XmlId::ButtonName), name);
    const TSpriteDef picture = demoSprite(directory, TDemoPictureId::UseButton, kUsePlace);
    button.getLink(XmlId::ButtonActiveSprite).setSprite(XmlId::SpriteSprite, picture);
    button.getLink(XmlId::ButtonInActiveSprite).setSprite(XmlId::SpriteSprite, picture);
    return button;
}

// Returns the panel record and hands the command button back through use, which is overwritten.
TDataRef addInterface(TDataRef& root, const std::string& directory, const TDataRef& font, TDataRef& use) {
    constexpr int kCommandButton = 3;
    constexpr int kItemSlot = 0;
    TDataRef bag = createOwnedRecord(root, TableIndex::Bags, XmlId::BagLinks);
    bag.setName("Interface");
    bag.setSprite(XmlId::BagSprite, demoSprite(directory, TDemoPictureId::Panel, TPoint{0, 0}));
    bag.setLink(XmlId::BagTextFont, font);
    bag.setRect(XmlId::BagTextRect, kHoverText);
    bag.setInt(XmlId::BagScrollStepSize, 1);
    use = addButton(bag, directory, kCommandButton, "Use");
    // Covers exactly the 90 by 30 button picture: x 10 to 99 and y 5 to 34, both ends included. It
    // has to change together with that picture's size.
    use.setPoints(XmlId::ButtonPolygon,
                  demoBox(TRect{kUsePlace.x, kUsePlace.y, kUsePlace.x + 89, kUsePlace.y + 29}));
    bag.setLink(XmlId::BagStandardCommand, use);
    for (int i = 0; i < kItemSlots; ++i) {
        TDataRef slot = createOwnedRecord(bag, TableIndex::Buttons, XmlId::BagButtons);
        slot.setInt(XmlId::ButtonAction, kItemSlot);
        // A slot is never drawn: only the items in it are.
        slot.getLink(XmlId::ButtonActiveSprite).deleteObject();
        slot.getLink(XmlId::ButtonInActiveSprite).deleteObject();
        TRect area = kFirstSlot;
        // Moves a fresh copy of the first slot each time, so the offsets do not add up: slot 2
        // starts at 440 + 2 * 64 = 568.
        area.offset(TPoint{i * kSlotStep, 0});
        slot.setPoints(XmlId::ButtonPolygon, demoBox(area));
    }
    return bag;
}

// Creates no animations: it fills in those the person's current outfit already has, so the person
// record must exist first. The frames are matched by position, which makes the row order of
// kWalkFrames matter.
void setWalk(TDataRef& person, const std::string& directory) {
    TDataRefList walks;
    person.getLink(XmlId::PersonCurrentOutfit).getLinkList(XmlId::OutfitWalkAnimations, walks);
    // Stops at the shorter of the two lists, so an outfit with more walks keeps the extra ones
    // untouched and one with fewer reads nothing past its end.
    for (int i = 0; i < walks.count() && i < static_cast<int>(std::size(kWalkFrames)); ++i) {
        TDataRef walk = walks.at(i);
        const TSpriteDef first = demoSprite(directory, kWalkFrames[i][0], TPoint{0, 0});
        walk.setSprites(XmlId::AnimationSprites,
                        {first, demoSprite(directory, kWalkFrames[i][1], TPoint{0, 0})});
        // The hero stands still in the first frame, so no separate standing picture is needed.
        walk.setSprite(XmlId::AnimationStandingSprite, first);
        walk.setPoint(XmlId::AnimationCenter, kFeet);
        walk.setInt(XmlId::AnimationPause, 150);
    }
}

// Makes one line the hero can say together with its answer. The argument then goes into the
// choice's return field: 0 for the choices that keep the dialog going, kEndTheDialog for the one
// that closes it.
TDataRef addChoice(TDataRef& dialog, const TFilePath& chime, const std::string& said,
                   const std::string& answer, int then) {
    TDataRef choice = createOwnedRecord(dialog, TableIndex::DialogParts, XmlId::DialogDialogParts);
    setWords(createOwnedRecord(choice, TableIndex::Texts, XmlId::DialogPartText), said);
    setWords(createOwnedRecord(choice, TableIndex::Texts, XmlId::DialogPartAnswerText), answer);
    choice.setInt(XmlId::DialogPartReturn, then);
    // The choice's own action has a part, so that the texts are said before it.
    const TDataRef action = createOwnedRecord(choice, TableIndex::Actions, XmlId::DialogPartAction);
    addFilePart(action, DemoCommand::PlaySound, chime, 0, kDemoVolume);
    return choice;
}

TDataRef addWishes(TDataRef& person, const std::string& directory, const TDataRef& chestOpen) {
    TDataRef dialog = createOwnedRecord(person, TableIndex::Dialogs, XmlId::PersonDialogs);
    dialog.setName("Wishes");
    const TFilePath chime = demoPath(directory, demoSoundPath(TDemoSoundId::Chime));
    TDataRef treasure = addChoice(dialog, chime, "I wish for a treasure.",
                                  "The well whispers:\nlook into the chest in the hall.", 0);
    // Offered only while the chest is shut.
    treasure.setLink(XmlId::DialogPartCondition, chestOpen);
    // The choice wants the condition to be false. chestOpen starts out false, so the treasure is
    // on offer from the beginning and drops out once the condition turns true.
    treasure.setBool(XmlId::DialogPartConditionValue, false);
    TDataRef maker =
        addChoice(dialog, chime, "Who made this place?", "It was drawn in code,\none dot at a time.", 0);
    maker.setBool(XmlId::DialogPartRemove, true);
    addChoice(dialog, chime, "Nothing, thank you.", "The water falls silent.", kEndTheDialog);
    return dialog;
}

// Both story conditions start false in a new game and belong to the person, not to the root.
TDataRef addCondition(TDataRef& person, const char* name) {
    TDataRef condition = createOwnedRecord(person, TableIndex::Conditions, XmlId::PersonConditions);
    condition.setName(name);
    condition.setBool(XmlId::ConditionInitialValue, false);
    return condition;
}

}  // namespace

TDemoHero addDemoHero(TDataRef& root, const std::string& directory) {
    TDemoHero hero;
    hero.textFont = addFont(root, directory, TDemoFontId::Text, "Text");
    const TDataRef choiceFont = addFont(root, directory, TDemoFontId::Choice, "Choice");
    // This call also fills hero.useCommand.
    const TDataRef bag = addInterface(root, directory, hero.textFont, hero.useCommand);
    // A click on an item with the standard command picks it up with the cursor.
    root.setBool(XmlId::GameDragableObjects, true);
    TDataRef person = createOwnedRecord(root, TableIndex::Persons, XmlId::PersonLinks);
    person.setName(kHero);
    setWords(person.getLink(XmlId::PersonName), kHero);
    person.setLink(XmlId::PersonFont, hero.textFont);
    person.setLink(XmlId::PersonActiveFont, choiceFont);
    person.setLink(XmlId::PersonCurrentInterface, bag);
    person.setRect(XmlId::PersonDialogArea, kDialogArea);
    person.setSprite(XmlId::PersonDialogSprite,
                     demoSprite(directory, TDemoPictureId::DialogBox, kDialogPlace));
    // Needs the outfit that came with the person record created above.
    setWalk(person, directory);
    root.setLink(XmlId::GameFirstPerson, person);
    hero.person = person;
    hero.keyTaken = addCondition(person, "KeyTaken");
    hero.chestOpen = addCondition(person, "ChestOpen");
    // Must follow the line that sets hero.chestOpen, because the first choice links to that
    // condition.
    hero.wishes = addWishes(person, directory, hero.chestOpen);
    return hero;
}
