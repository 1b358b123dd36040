/*
 * Checks what upgrade step 23 makes of a version-22 game built in memory. A test adds old records
 * through TOldGame, runs the step on the same game and looks at the result through references
 * taken before the run, which turn null when their record was removed or replaced. A stub answers
 * for the picture headers, so no picture files are needed. One test runs the whole upgrade chain
 * instead, writes the game to a file and compares it with what is read back. The tests near the
 * end feed the step missing, misplaced and circular links.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "files/File.h"
#include "files/FilePath.h"
#include "fixtures/GameCompare.h"
#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "schema/OldGame.h"
#include "schema/PictureHeaderService.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/GameUpgrade.h"
#include "schema/upgrade/UpgradeStep23.h"
#include "store/Motiv.h"
#include "store/SpriteDef.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A picture header service that takes every file for a 32 x 16 PCX picture without alpha,
// or reads none.
class TStubHeaders : public TPictureHeaderService {
public:
    bool fillDefFromPcx(TSpriteDef& description) override {
        // Counted before the check for readability, so failed attempts count as well.
        ++calls;
        // A failed read must leave the description untouched; the tests for unreadable pictures
        // compare it with what was stored.
        if (!readable) return false;
        // A mode other than automatic was chosen by the game and is kept.
        if (description.getTransparentMode() == TMotiv::kModeAutomatic)
            description.setTransparentMode(TMotiv::kModeOpaque, TPoint{});
        description.setHasAlphaChannel(false);
        // Four times -1 stands for a picture without cutting. The corners are inclusive, so 0 to
        // 31 and 0 to 15 give the 32 x 16 pixels; a cutting that is already set stays.
        if (rectEquals(description.getRect(), TRect{-1, -1, -1, -1}))
            description.setRect(TRect{0, 0, 31, 15});
        return true;
    }
    bool readable = true;
    int calls = 0;
};

// Builds an old picture that keeps the default transparent mode. Without a second argument it has
// no cutting, which is the case where the step asks the header service.
TMotiv picture(const std::string& file, TRect cutting = TRect{-1, -1, -1, -1}) {
    TMotiv motiv;
    motiv.setPath(TFilePath("/games/old/" + file));
    motiv.setRect(cutting);
    return motiv;
}

// Compares through rectEquals and prints the four actual values on failure, since a bare true or
// false would not show which side differs.
void expectRect(const TRect& actual, const TRect& expected) {
    EXPECT_TRUE(rectEquals(actual, expected))
        << actual.left << "," << actual.top << "," << actual.right << "," << actual.bottom;
}

// The one TextLanguage of a text: in the default language, with that string and name.
void expectOneLanguage(const TDataRef& text, const std::string& string, const std::string& name,
                       const TDataRef& language) {
    const std::vector<TDataRef> entries = TOldGame::links(text, XmlId::TextAll);
    // Guards the accesses to entries[0] below. A failed ASSERT leaves only this helper, so the
    // calling test goes on with its next line.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(text.getName(), name);
    EXPECT_EQ(entries[0].getName(), name);
    EXPECT_EQ(entries[0].getString(XmlId::TextLanguageText), string);
    EXPECT_EQ(entries[0].getLink(XmlId::TextLanguageLanguage), language);
}

// A version-22 game: a first screen with its person and two objects, a menu screen, a bag
// with the standard command button and its cursor, a font, and the root's comments.
class UpgradeStep23Test : public ::testing::Test {
protected:
    // Builds the smallest game that has every link the common tests rely on. Tests add their
    // special records afterwards and then call upgrade(), so nothing here has been upgraded yet.
    UpgradeStep23Test() : old(game) {
        root = old.root();
        bag = old.add(TableIndex::Bags, root, XmlId::BagLinks, "interface");
        command = old.add(TableIndex::Buttons, bag, XmlId::BagButtons, "standardCommand");
        cursor = old.add(TableIndex::Cursors, root, XmlId::GameCursors, "arrow");
        // It is the one cursor of the fixture, so persons and menu screens that receive a cursor
        // from the step are compared with this record.
        command.setLink(XmlId::ButtonCursor, cursor);
        font = old.add(TableIndex::Fonts, root, XmlId::FontLinks, "font");
        screen = old.add(TableIndex::Screens, root, XmlId::ScreenLinks, "street");
        menu = old.add(TableIndex::Screens, root, XmlId::ScreenLinks, "menu");
        person = old.add(TableIndex::Persons, root, XmlId::PersonLinks, "Hero");
        other = old.add(TableIndex::Persons, root, XmlId::PersonLinks, "Friend");
        // The second person record is chosen on purpose: it tells the first screen's person apart
        // from the fallback, the first person record. The menu gets no person, which is what makes
        // it a menu screen later.
        screen.setLink(XmlId::ScreenPerson, other);
        // The order numbers 10 and 20 have a gap and rise, while the step numbers from 0 in
        // descending order, so door and window change places.
        door = addObject(screen, "door", 10);
        window = addObject(screen, "window", 20);
        root.setLink(XmlId::StandardCommand, command);
        root.setLink(XmlId::CurrentBag, bag);
        root.setLink(XmlId::CurrentFont, font);
        root.setLink(XmlId::FirstScreen, screen);
        TOldGame::setStrings(root, XmlId::Comments, {"No.", "Not now.", "Hm."});
    }

    // Adds an object to a screen's object list. The order number matters because the step
    // renumbers the objects of a screen by it.
    TDataRef addObject(TDataRef& owner, const std::string& name, int order) {
        TDataRef object = old.add(TableIndex::Objects, owner, XmlId::ScreenObjects, name);
        object.setOrder(order);
        return object;
    }
    // Sets the direction but no order number; callers that depend on the sequence of the
    // animations set that themselves.
    TDataRef addAnimation(TDataRef& owner, const std::string& name, int direction) {
        TDataRef animation = old.add(TableIndex::Animations, owner, XmlId::PersonAnimations, name);
        animation.setInt(XmlId::AnimationDirection, direction);
        return animation;
    }
    // Fills the old first-language field of a text. The field id names the list of the owner that
    // takes the text, and an empty string stands for a text without words.
    TDataRef addText(TDataRef& owner, int fieldId, const std::string& lang1) {
        TDataRef text = old.add(TableIndex::Texts, owner, fieldId, "text");
        text.setString(XmlId::TextLang1, lang1);
        return text;
    }
    // Adds one command to an action. The command number decides whether the step converts, removes
    // or keeps it: 23 and 13 are taken over by dialog choices, for example, while 5 stays.
    TDataRef addPart(TDataRef& action, int command, const TDataRef& link) {
        TDataRef part = old.add(TableIndex::ActionParts, action, XmlId::ActionActionParts);
        part.setInt(XmlId::ActionPartCommand, command);
        // A null reference means that the command has no link, so the field is left unset.
        if (!link.isNull()) part.setLink(XmlId::ActionPartLink, link);
        return part;
    }
    // Runs step 23 alone and changes the game in place. The members of the fixture therefore show
    // the new state afterwards, without being fetched again.
    void upgrade() { TUpgradeStep23(game, headers).run(); }
    // The default language exists only after upgrade(). If it is missing, a null reference comes
    // back, so that the comparison fails instead of reading past the end of an empty list.
    TDataRef language() {
        const std::vector<TDataRef> languages = old.records(TableIndex::Languages);
        return languages.empty() ? TDataRef() : languages[0];
    }

    // The game is declared before old, because members are constructed in this order and old is
    // built from it.
    TKorvantineAdventure game;
    TOldGame old;
    TStubHeaders headers;
    TDataRef root, bag, command, cursor, font, screen, menu, person, other, door, window;
};

TEST_F(UpgradeStep23Test, RootGetsTheDefaultLanguageAndTheFirstPerson) {
    upgrade();
    const std::vector<TDataRef> languages = old.records(TableIndex::Languages);
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0].getName(), "default");
    EXPECT_EQ(TOldGame::links(root, XmlId::GameLanguages), languages);
    EXPECT_EQ(root.getLink(XmlId::GameStandardLanguage), languages[0]);
    EXPECT_TRUE(root.getBool(XmlId::GameDragableObjects));
    // The first screen's person, not the first person record.
    EXPECT_EQ(root.getLink(XmlId::GameFirstPerson), other);
    // The command and the font that the root named are now linked from the current bag as well.
    EXPECT_EQ(bag.getLink(XmlId::BagStandardCommand), command);
    EXPECT_EQ(bag.getLink(XmlId::BagTextFont), font);
    EXPECT_EQ(bag.getInt(XmlId::BagDisplacement), 1);
}

TEST_F(UpgradeStep23Test, FirstPersonFallsBackToTheFirstPersonRecord) {
    // Without a person on the first screen the choice falls to the first record in the person
    // list, Hero, instead of Friend.
    screen.clearLink(XmlId::ScreenPerson);
    upgrade();
    EXPECT_EQ(root.getLink(XmlId::GameFirstPerson), person);
}

TEST_F(UpgradeStep23Test, EveryPersonGetsLinksNameAndOwnComments) {
    upgrade();
    // Both persons are checked, although only Friend is linked from a screen: the links do not
    // depend on who is the first person.
    for (const TDataRef& each : {person, other}) {
        EXPECT_EQ(each.getLink(XmlId::PersonCurrentInterface), bag);
        EXPECT_EQ(each.getLink(XmlId::PersonFont), font);
        EXPECT_EQ(each.getLink(XmlId::PersonDialogCursor), cursor);
        EXPECT_EQ(each.getLink(XmlId::PersonStartObject), door);
        expectOneLanguage(each.getLink(XmlId::PersonName), each.getName(), "##person", language());
        const std::vector<TDataRef> sets = TOldGame::links(each, XmlId::PersonCommentSets);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(each.getLink(XmlId::PersonCurrentCommentSet), sets[0]);
        const std::vector<TDataRef> comments = TOldGame::links(sets[0], XmlId::CommentSetElements);
        // Three strings in the root's comments give three texts in the set. The assertion also
        // guards the indexes used below.
        ASSERT_EQ(comments.size(), 3u);
        expectOneLanguage(comments[0], "No.", "##comment", language());
        expectOneLanguage(comments[1], "Not now.", "##comment", language());
        expectOneLanguage(comments[2], "Hm.", "##comment", language());
    }
    // Two persons with one set each make two. A set shared by both would pass the checks in the
    // loop but leave only one record here.
    EXPECT_EQ(old.records(TableIndex::CommentSets).size(), 2u);
}

TEST_F(UpgradeStep23Test, AnimationsBecomeTheWalkingAnimationsOfAnOutfit) {
    // The action belongs to the root and not to the animations, so copying an animation must copy
    // the link and not the action.
    TDataRef action = old.add(TableIndex::Actions, root, XmlId::GameActions, "shared");
    for (int index = 0; index < 6; ++index) {
        // The first five animations have no direction (-1) and the sixth has 45. This shows that
        // the first four get their degrees by position, while later ones keep what they have.
        TDataRef animation = addAnimation(person, "walk" + std::to_string(index), index == 5 ? 45 : -1);
        animation.setOrder(index);
        animation.setLink(XmlId::AnimationAction, action);
    }
    person.setInt(XmlId::PersonSpeed, 250);
    upgrade();

    const std::vector<TDataRef> outfits = TOldGame::links(person, XmlId::PersonOutfits);
    ASSERT_EQ(outfits.size(), 1u);
    EXPECT_EQ(person.getLink(XmlId::PersonCurrentOutfit), outfits[0]);
    EXPECT_EQ(outfits[0].getName(), "Hero");
    EXPECT_EQ(outfits[0].getInt(XmlId::OutfitPersonSpeed), 250);
    const std::vector<TDataRef> walks = TOldGame::links(outfits[0], XmlId::OutfitWalkAnimations);
    ASSERT_EQ(walks.size(), 6u);
    // Sorted by order number: 0 (walk3), 4 and 5 kept, 90 (walk1), 180 (walk2), 270 (walk0).
    const std::vector<std::string> names = {"walk3", "walk4", "walk5", "walk1", "walk2", "walk0"};
    // By position the first four old animations turn into 270, 90, 180 and 0 degrees. For example
    // walk0 becomes 270 and so moves from the front to the end.
    const std::vector<int> directions = {0, -1, 45, 90, 180, 270};
    for (size_t index = 0; index < walks.size(); ++index) {
        EXPECT_EQ(walks[index].getName(), names[index]);
        EXPECT_EQ(walks[index].getInt(XmlId::AnimationDirection), directions[index]);
        // Links out of the copied animations keep their targets.
        EXPECT_EQ(walks[index].getLink(XmlId::AnimationAction), action);
    }
    // The order number of a converted animation equals its degrees, which is why the list is
    // sorted by angle.
    EXPECT_EQ(walks[5].getOrder(), 270);
    EXPECT_TRUE(TOldGame::links(person, XmlId::PersonAnimations).empty());
    // The outfits' own new animations are gone too: six for this person, none for the other.
    EXPECT_EQ(old.records(TableIndex::Animations).size(), 6u);
}

TEST_F(UpgradeStep23Test, MirrorLinksPointToTheCopies) {
    // PersonMirrored is the old number; mirroring is the index of the animation that gets a mirror
    // link and target the index it points to, both counted in the old sequence.
    struct TCase {
        int mirrored;
        int mirroring;
        int target;
    };
    // The numbers 1 to 4 pair the animations 0 with 1 and 2 with 3, once in each direction. With
    // 2, for example, animation 0 mirrors animation 1. Number 5 lies outside the pairs and sets no
    // link, so -1 matches no index in the loop.
    const TCase cases[] = {{1, 1, 0}, {2, 0, 1}, {3, 3, 2}, {4, 2, 3}, {5, -1, -1}};
    // Copies in order number: 0 <- a3, 90 <- a1, 180 <- a2, 270 <- a0.
    const int copyAt[] = {3, 1, 2, 0};
    for (const TCase& test : cases) {
        // Each case needs a fresh game, because the step changes the game it runs on. The
        // fixture's own game is not used here, only its header stub.
        TKorvantineAdventure oldGame;
        TOldGame builder(oldGame);
        TDataRef hero = builder.add(TableIndex::Persons, builder.root(), XmlId::PersonLinks, "Hero");
        for (int index = 0; index < 4; ++index) {
            TDataRef animation = builder.add(TableIndex::Animations, hero, XmlId::PersonAnimations);
            animation.setOrder(index);
        }
        hero.setBool(XmlId::PersonMirror, true);
        hero.setInt(XmlId::PersonMirrored, test.mirrored);
        TUpgradeStep23(oldGame, headers).run();
        const TDataRef outfit = hero.getLink(XmlId::PersonCurrentOutfit);
        const std::vector<TDataRef> walks = TOldGame::links(outfit, XmlId::OutfitWalkAnimations);
        ASSERT_EQ(walks.size(), 4u);
        for (int index = 0; index < 4; ++index) {
            // Both indexes go through copyAt, since the link must lead to the copy in the outfit
            // and not to the removed original. For number 2 that means walks[3] links to walks[1].
            const TDataRef expected = index == test.mirroring ? walks[copyAt[test.target]] : TDataRef();
            EXPECT_EQ(walks[copyAt[index]].getLink(XmlId::AnimationMirror).getNode(), expected.getNode())
                << "PersonMirrored " << test.mirrored << ", animation " << index;
        }
    }
}

TEST_F(UpgradeStep23Test, FontsGetTheAlphabetAndLosetheFirstLetter) {
    font.setMotiv(XmlId::FontMotiv, picture("font.pcx"));
    // Two letters show that exactly the first is dropped and the second moves to the front.
    font.setRects(XmlId::FontLetters, {TRect{0, 0, 7, 7}, TRect{8, 0, 15, 7}});
    TDataRef bare = old.add(TableIndex::Fonts, root, XmlId::FontLinks, "bare");
    // The stub is asked while the step runs, not when a picture is set, so this holds for both
    // fonts.
    headers.readable = false;
    bare.setMotiv(XmlId::FontMotiv, picture("bare.pcx"));
    upgrade();

    std::string alphabet;
    // The codes 33 to 126 are 94 characters; with the seven bytes appended below the alphabet has
    // 101. The space, code 32, is not part of it.
    for (int code = 33; code <= 126; ++code) alphabet += static_cast<char>(code);
    alphabet += "\xDC\xC4\xD6\xFC\xE4\xF6\xDF";
    ASSERT_EQ(alphabet.size(), 101u);
    for (const TDataRef& each : {font, bare}) {
        EXPECT_EQ(each.getString(XmlId::FontAlphabet), alphabet);
        EXPECT_EQ(each.getInt(XmlId::FontLetterSpacing), 2);
    }
    std::vector<TRect> letters;
    ASSERT_EQ(font.getRects(XmlId::FontLetters, letters), 1);
    expectRect(letters[0], TRect{8, 0, 15, 7});
    // A font without letters has no first one to drop and must simply stay empty.
    EXPECT_EQ(bare.getRects(XmlId::FontLetters, letters), 0);
    // An unreadable header leaves the picture as the file gave it, stored all the same.
    const TSpriteDef stored = bare.getSprite(XmlId::FontSprite);
    EXPECT_EQ(stored.getPath().getName(), "bare");
    expectRect(stored.getRect(), TRect{-1, -1, -1, -1});
    EXPECT_EQ(stored.getTransparentMode(), TMotiv::kModeAutomatic);
}

TEST(UpgradeStep23Pictures, HeadersCompletePicturesWithoutCutting) {
    TKorvantineAdventure game;
    TOldGame old(game);
    // A stub of its own, so that the number of calls counted at the end belongs to these three
    // pictures alone.
    TStubHeaders headers;
    TDataRef font = old.add(TableIndex::Fonts, old.root(), XmlId::FontLinks);
    font.setMotiv(XmlId::FontMotiv, picture("font.pcx"));
    TDataRef whole = old.add(TableIndex::Screens, old.root(), XmlId::ScreenLinks);
    whole.setSprite(XmlId::ScreenSprite, TSpriteDef(picture("street.pcx")));
    TDataRef cut = old.add(TableIndex::Screens, old.root(), XmlId::ScreenLinks);
    // This cutting differs from the stub's 32 x 16, so an overwritten rectangle would show.
    cut.setSprite(XmlId::ScreenSprite, TSpriteDef(picture("park.pcx", TRect{0, 0, 639, 479})));
    TUpgradeStep23(game, headers).run();

    for (const TSpriteDef& completed :
         {font.getSprite(XmlId::FontSprite), whole.getSprite(XmlId::ScreenSprite)}) {
        expectRect(completed.getRect(), TRect{0, 0, 31, 15});
        EXPECT_EQ(completed.getTransparentMode(), TMotiv::kModeOpaque);
    }
    expectRect(cut.getSprite(XmlId::ScreenSprite).getRect(), TRect{0, 0, 639, 479});
    // The font and the whole screen make two calls. The screen with its own cutting needs no
    // header and must not cause a third.
    EXPECT_EQ(headers.calls, 2);
}

TEST(UpgradeStep23Pictures, AnUnreadableScreenPictureStays) {
    TKorvantineAdventure game;
    TOldGame old(game);
    TStubHeaders headers;
    headers.readable = false;
    TDataRef screen = old.add(TableIndex::Screens, old.root(), XmlId::ScreenLinks);
    screen.setSprite(XmlId::ScreenSprite, TSpriteDef(picture("street.pcx")));
    TUpgradeStep23(game, headers).run();
    // The complete description is compared, so neither the rectangle nor the transparent mode may
    // be half filled after the failed read.
    EXPECT_EQ(screen.getSprite(XmlId::ScreenSprite), TSpriteDef(picture("street.pcx")));
}

TEST_F(UpgradeStep23Test, ActionPartsAndActions) {
    TDataRef action = old.add(TableIndex::Actions, door, XmlId::ObjectActions);
    // Command 10 has no value for its number field, and the step gives it 1. Command 24 gets 0
    // there and 100 in the alternative field.
    TDataRef area = addPart(action, 10, TDataRef());
    TDataRef path = addPart(action, 24, TDataRef());
    TDataRef oldStandard = old.add(TableIndex::Actions, door, XmlId::ObjectActions);
    // Execution type 9 is replaced by 6 plus a link to the standard command when the object lies
    // on a screen with a person.
    oldStandard.setInt(XmlId::ActionExecutionType, 9);
    TDataRef onMenu = addObject(menu, "start", 1);
    TDataRef menuAction = old.add(TableIndex::Actions, onMenu, XmlId::ObjectActions);
    // The same old type on a screen without person ends as 7 instead of 6.
    menuAction.setInt(XmlId::ActionExecutionType, 9);
    TDataRef fixtures = old.add(TableIndex::Screens, root, XmlId::ScreenLinks, "fixtures");
    root.setLink(XmlId::FixtureScreen, fixtures);
    TDataRef fixture = addObject(fixtures, "map", 1);
    TDataRef fixtureAction = old.add(TableIndex::Actions, fixture, XmlId::ObjectActions);
    // The fixture screen has no person either, so it counts as a menu; its action starts as 6 and
    // must still be 6 afterwards.
    fixtureAction.setInt(XmlId::ActionExecutionType, 6);
    upgrade();

    EXPECT_EQ(area.getInt(XmlId::ActionPartInt), 1);
    EXPECT_EQ(path.getInt(XmlId::ActionPartInt), 0);
    EXPECT_EQ(path.getInt(XmlId::ActionPartAltInt), 100);
    EXPECT_EQ(oldStandard.getInt(XmlId::ActionExecutionType), 6);
    EXPECT_EQ(oldStandard.getLink(XmlId::ActionCommand), command);
    // Menu screens (no person) run the standard command at once, the fixture screen excepted.
    EXPECT_EQ(menuAction.getInt(XmlId::ActionExecutionType), 7);
    EXPECT_EQ(menuAction.getLink(XmlId::ActionCommand), command);
    EXPECT_TRUE(fixtures.getBool(XmlId::ScreenMenu));
    EXPECT_EQ(fixtureAction.getInt(XmlId::ActionExecutionType), 6);
}

TEST_F(UpgradeStep23Test, ScreensAreRenumberedAndMenusFound) {
    // Added last but with the highest order number, so the new sequence can only come from the
    // numbers and not from the order of creation.
    TDataRef third = addObject(screen, "sign", 30);
    upgrade();
    // Descending order numbers 30, 20, 10 become 0, 1, 2.
    EXPECT_EQ(third.getOrder(), 0);
    EXPECT_EQ(window.getOrder(), 1);
    EXPECT_EQ(door.getOrder(), 2);
    // The street has a person, so it is no menu and gets no cursor. The menu screen lacks one and
    // receives both the mark and the cursor.
    EXPECT_FALSE(screen.getBool(XmlId::ScreenMenu));
    EXPECT_TRUE(screen.getLink(XmlId::ScreenCursor).isNull());
    EXPECT_TRUE(menu.getBool(XmlId::ScreenMenu));
    EXPECT_EQ(menu.getLink(XmlId::ScreenCursor), cursor);
}

TEST_F(UpgradeStep23Test, ButtonsGetNameTextsAndPictures) {
    TDataRef active = old.add(TableIndex::Sprites, command, XmlId::ButtonActiveSprite);
    TDataRef inactive = old.add(TableIndex::Sprites, command, XmlId::ButtonInActiveSprite);
    // The record already has a picture, while the button's old inactive picture is never set.
    // Copying the empty one over it would lose this picture.
    inactive.setSprite(XmlId::SpriteSprite, TSpriteDef(picture("kept.pcx", TRect{0, 0, 3, 3})));
    // The old picture sits on the button itself; the step hands it to the linked sprite record,
    // which has no picture yet.
    command.setMotiv(XmlId::ButtonImageActive, picture("on.pcx", TRect{0, 0, 9, 9}));
    upgrade();
    expectOneLanguage(command.getLink(XmlId::ButtonName), "standardCommand", "##button", language());
    EXPECT_EQ(active.getSprite(XmlId::SpriteSprite), TSpriteDef(picture("on.pcx", TRect{0, 0, 9, 9})));
    // An empty old picture leaves the record's own.
    EXPECT_EQ(inactive.getSprite(XmlId::SpriteSprite), TSpriteDef(picture("kept.pcx", TRect{0, 0, 3, 3})));
}

TEST_F(UpgradeStep23Test, TextsTakeOverTheirFirstLanguage) {
    TDataRef action = old.add(TableIndex::Actions, door, XmlId::ObjectActions);
    TDataRef said = addText(door, XmlId::ObjectTexts, "Locked.");
    // The second language must vanish: only one entry is expected later, and it carries the first
    // string.
    said.setString(XmlId::TextLang2, "Zu.");
    TDataRef voiced = addText(door, XmlId::ObjectTexts, "");
    // A sound is enough for a language entry even when the string is empty. The text after this
    // one has neither and gets no entry.
    voiced.setPath(XmlId::TextSound1, TFilePath("/games/old/knock.wav"));
    TDataRef silent = addText(door, XmlId::ObjectTexts, "");
    upgrade();

    expectOneLanguage(said, "Locked.", "text", language());
    const std::vector<TDataRef> sounds = TOldGame::links(voiced, XmlId::TextAll);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].getPath(XmlId::TextLanguageSound).getName(), "knock");
    EXPECT_EQ(sounds[0].getString(XmlId::TextLanguageText), "");
    EXPECT_TRUE(TOldGame::links(silent, XmlId::TextAll).empty());
}

TEST_F(UpgradeStep23Test, DialogChoicesTakeTheirCommands) {
    TDataRef dialog = old.add(TableIndex::Dialogs, other, XmlId::PersonDialogs, "talk");
    TDataRef next = old.add(TableIndex::Dialogs, window, XmlId::ObjectDialogs, "more");
    TDataRef nextPart = old.add(TableIndex::DialogParts, next, XmlId::DialogDialogParts, "deeper");
    TDataRef choice = old.add(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts, "ask");
    TDataRef action = old.add(TableIndex::Actions, choice, XmlId::DialogPartAction);
    TDataRef answer = addText(door, XmlId::ObjectTexts, "What?");
    // Command 23 names the answer text. The text belongs to the door, so the choice takes only the
    // link and the command goes.
    addPart(action, 23, answer);
    TDataRef said = addPart(action, 5, answer);
    // Command 13 names the dialog that follows. It hangs on another object, so the step has to
    // move it below the choice.
    addPart(action, 13, next);
    // A second command 13 with a target that is no dialog. It is logged and removed, but the next
    // dialog found before it must stay.
    addPart(action, 13, screen);
    TDataRef back = old.add(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts, "bye");
    TDataRef backAction = old.add(TableIndex::Actions, back, XmlId::DialogPartAction);
    // The target is the dialog that holds the choice itself. This becomes a return value instead
    // of a move, which would put the dialog inside itself.
    addPart(backAction, 13, dialog);
    TDataRef ownAnswer = addPart(backAction, 23, TDataRef());
    // Here the text is owned by the command. It has to be moved to the choice before the command
    // is deleted, or it would be deleted along with it.
    game.createObject(TableIndex::Texts, ownAnswer, XmlId::ActionPartLink).setName("own answer");
    // Another record that names the follow-up dialog follows its move.
    TDataRef caller = addPart(action, 5, next);
    // Created before the upgrade, so that the message about the screen link is captured.
    TLogCapture log;
    upgrade();

    EXPECT_EQ(choice.getLink(XmlId::DialogPartAnswerText), answer);
    // Of the five commands the one with number 23 and the two with 13 are used up; both with
    // number 5 stay, in their old sequence.
    EXPECT_EQ(TOldGame::links(action, XmlId::ActionActionParts), (std::vector<TDataRef>{said, caller}));
    const TDataRef moved = choice.getLink(XmlId::DialogPartNextDialog);
    ASSERT_FALSE(moved.isNull());
    EXPECT_EQ(moved.getName(), "more");
    EXPECT_EQ(moved.getParent(), choice);
    // Moving makes a new record, so the references to the old dialog and to its part turn null,
    // while the copy below the choice still has its one part.
    EXPECT_TRUE(next.isNull());
    EXPECT_TRUE(nextPart.isNull());
    ASSERT_EQ(TOldGame::links(moved, XmlId::DialogDialogParts).size(), 1u);
    EXPECT_EQ(caller.getLink(XmlId::ActionPartLink), moved);
    // A link to a screen moves nothing: the screen stays where it was.
    EXPECT_TRUE(log.contains("TUpgrade23Dialogs::takeNextDialog"));
    EXPECT_EQ(screen.getParent(), root);
    // The choice that returns to its own dialog; its answer text, owned by the command, is kept.
    EXPECT_EQ(back.getInt(XmlId::DialogPartReturn), 0);
    EXPECT_TRUE(TOldGame::links(backAction, XmlId::ActionActionParts).empty());
    const TDataRef kept = back.getLink(XmlId::DialogPartAnswerText);
    EXPECT_EQ(kept.getName(), "own answer");
    EXPECT_EQ(kept.getParent(), back);
}

TEST_F(UpgradeStep23Test, ObjectsGetDegreesNameTextAndAnOwnedPicture) {
    // The old numbers 0 to 3 stand for 270, 90, 180 and 0 degrees. A 7 is not among them and is
    // passed through unchanged.
    const int oldDirections[] = {0, 1, 2, 3, 7};
    const int degrees[] = {270, 90, 180, 0, 7};
    std::vector<TDataRef> objects;
    for (int direction : oldDirections) {
        objects.push_back(addObject(menu, "thing" + std::to_string(direction), direction));
        objects.back().setInt(XmlId::ObjectDirection, direction);
    }
    // The door's picture record is one of its pictures, named by its picture link.
    TDataRef sprite = old.add(TableIndex::Sprites, door, XmlId::ObjectSprites, "open");
    sprite.setSprite(XmlId::SpriteSprite, TSpriteDef(picture("door.pcx", TRect{0, 0, 9, 19})));
    // The record is owned through the list of pictures and only linked from the picture field. The
    // step replaces it by one that the object owns through that field.
    door.setLink(XmlId::ObjectSprite, sprite);
    upgrade();

    for (size_t index = 0; index < objects.size(); ++index)
        EXPECT_EQ(objects[index].getInt(XmlId::ObjectDirection), degrees[index]);
    expectOneLanguage(door.getLink(XmlId::ObjectName), "door", "##object", language());
    // The old record is gone, yet its name and picture must have reached the new one, and it must
    // not have become an object of its own.
    EXPECT_TRUE(sprite.isNull());
    const TDataRef renewed = door.getLink(XmlId::ObjectSprite);
    EXPECT_EQ(renewed.getParent(), door);
    EXPECT_EQ(renewed.getName(), "open");
    EXPECT_EQ(renewed.getSprite(XmlId::SpriteSprite), TSpriteDef(picture("door.pcx", TRect{0, 0, 9, 19})));
    // The cutting rectangle's bottom gives the centre.
    EXPECT_EQ(door.getInt(XmlId::ObjectCenter), 19);
}

TEST_F(UpgradeStep23Test, FurtherPicturesBecomeObjectsShownWhenTheConditionIsFalse) {
    TDataRef condition = old.add(TableIndex::Conditions, door, XmlId::ObjectConditions, "isOpen");
    // The new objects take this condition with the negate flag set, so they and the door show in
    // opposite states.
    door.setLink(XmlId::ObjectCondition, condition);
    TDataRef open = old.add(TableIndex::Sprites, door, XmlId::ObjectSprites, "open");
    open.setOrder(2);
    TDataRef ajar = old.add(TableIndex::Sprites, door, XmlId::ObjectSprites, "ajar");
    ajar.setOrder(1);
    upgrade();

    const std::vector<TDataRef> objects = TOldGame::links(screen, XmlId::ScreenObjects);
    // Door and window plus one new object for each of the two further pictures.
    ASSERT_EQ(objects.size(), 4u);
    std::vector<std::string> names;
    for (const TDataRef& object : objects) {
        if (object == door || object == window) continue;
        names.push_back(object.getName());
        EXPECT_EQ(object.getLink(XmlId::ObjectCondition), condition);
        EXPECT_TRUE(object.getBool(XmlId::ObjectConditionNegate));
        const TDataRef shown = object.getLink(XmlId::ObjectSprite);
        EXPECT_EQ(shown.getName(), object.getName());
        EXPECT_EQ(shown.getParent(), object);
    }
    // The expected sequence is open before ajar, although ajar had the lower order number among
    // the pictures.
    EXPECT_EQ(names, (std::vector<std::string>{"open", "ajar"}));
    EXPECT_FALSE(door.getBool(XmlId::ObjectConditionNegate));
    // One picture record per object: none left behind by the replaced ones.
    EXPECT_EQ(old.records(TableIndex::Sprites).size(), 4u);
}

TEST_F(UpgradeStep23Test, TheFirstDialogGoesToTheFirstPerson) {
    TDataRef first = old.add(TableIndex::Dialogs, door, XmlId::ObjectDialogs, "first");
    // Order number 1 marks the dialog that moves. The second one has a higher number and stays
    // with the door.
    first.setOrder(1);
    TDataRef second = old.add(TableIndex::Dialogs, door, XmlId::ObjectDialogs, "second");
    second.setOrder(2);
    TDataRef action = old.add(TableIndex::Actions, door, XmlId::ObjectActions);
    TDataRef start = addPart(action, 30, TDataRef());
    // Command 30 names the dialog only in its alternative link. The step must fill the main link
    // too, and both have to follow the dialog to its new record.
    start.setLink(XmlId::ActionPartAltLink, first);
    upgrade();

    // The dialog goes to Friend, because that is the person of the first screen.
    const std::vector<TDataRef> dialogs = TOldGame::links(other, XmlId::PersonDialogs);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].getName(), "first");
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(start.getLink(XmlId::ActionPartLink), dialogs[0]);
    EXPECT_EQ(start.getLink(XmlId::ActionPartAltLink), dialogs[0]);
    EXPECT_EQ(second.getParent(), door);
}

// A game file of the current version, whose stored fields compareGames compares.
class TCurrentGameFile : public TFile {
public:
    // Both versions are set to the current one and it is no saved game, so the comparison covers
    // the fields that a freshly written game file holds.
    TCurrentGameFile() {
        SetSaveGame(false);
        SetVersions(TKorvantineAdventure::kCurrentVersion, TKorvantineAdventure::kCurrentVersion);
    }
};

TEST_F(UpgradeStep23Test, AVersion22GameGoesThroughTheChainAndRoundTrips) {
    // Five animations, one more than the four that get fixed directions, so the later steps also
    // meet an animation beyond them.
    for (int index = 0; index < 5; ++index) addAnimation(person, "walk", index).setOrder(index);
    TDataRef said = addText(door, XmlId::ObjectTexts, "Locked.");
    TDataRef dialog = old.add(TableIndex::Dialogs, other, XmlId::PersonDialogs, "talk");
    TDataRef choice = old.add(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts, "ask");
    TDataRef action = old.add(TableIndex::Actions, choice, XmlId::DialogPartAction);
    // The answer text belongs to the door and is linked by the command, so the choice first shares
    // it and gets its own copy further on in the chain.
    addPart(action, 23, said);
    TLogCapture log;
    // The chain starts at version 22 and so includes step 23. The captured log is printed on
    // failure, since the result alone does not tell which step stopped.
    ASSERT_TRUE(TGameUpgrade(game, headers).run(22)) << log.text();

    EXPECT_EQ(old.records(TableIndex::Languages).size(), 1u);
    EXPECT_EQ(TOldGame::links(person.getLink(XmlId::PersonCurrentOutfit), XmlId::OutfitWalkAnimations).size(),
              5u);
    // The answer text, copied for its choice by a later step, keeps its default language.
    expectOneLanguage(choice.getLink(XmlId::DialogPartAnswerText), "Locked.", "text", language());
    TTempDir directory;
    const std::string path = directory.file("current.kvd");
    ASSERT_TRUE(writeGameFile(game, path));
    TKorvantineAdventure reread;
    ASSERT_TRUE(reread.loadGame(path, "")) << log.text();
    // Game and reread copy are compared field by field. A link to a removed record or a field that
    // cannot be stored in the current version would show up as a difference.
    const std::vector<std::string> differences = compareGames(game, reread, TCurrentGameFile());
    EXPECT_TRUE(differences.empty()) << (differences.empty() ? "" : differences.front());
}

TEST(UpgradeStep23Odd, MissingAndOddLinksAreSkipped) {
    TKorvantineAdventure game;
    TOldGame old(game);
    TStubHeaders headers;
    TDataRef screen = old.add(TableIndex::Screens, old.root(), XmlId::ScreenLinks);
    // An object without owner: there is no screen to take a new object for its extra picture, so
    // the splitting is logged and the picture stays in its list.
    TDataRef lost = old.add(TableIndex::Objects, TDataRef(), -1, "lost");
    old.add(TableIndex::Sprites, lost, XmlId::ObjectSprites, "extra");
    TDataRef odd = old.add(TableIndex::Objects, screen, XmlId::ScreenObjects, "odd");
    // The picture link leads to a screen. Renewing the picture deletes the old record in other
    // cases; here it must leave the screen alone and log the odd link.
    odd.setLink(XmlId::ObjectSprite, screen);
    TDataRef part = old.add(TableIndex::DialogParts, TDataRef(), -1);
    // The action link of this choice leads to a screen as well, so there are no commands to take
    // from it.
    part.setLink(XmlId::DialogPartAction, screen);
    old.root().setLink(XmlId::LoadingScreen, screen);
    TLogCapture log;
    TUpgradeStep23(game, headers).run();

    EXPECT_FALSE(screen.isNull());
    EXPECT_TRUE(log.contains("TUpgrade23Objects::renewSprite"));
    EXPECT_TRUE(log.contains("TUpgrade23Objects::splitSprites"));
    EXPECT_EQ(TOldGame::links(lost, XmlId::ObjectSprites).size(), 1u);
    // The game has no persons, so even the fallback finds none and the link stays empty.
    EXPECT_TRUE(old.root().getLink(XmlId::GameFirstPerson).isNull());
}

TEST(UpgradeStep23Odd, DialogsThatFollowEachOtherEnd) {
    TKorvantineAdventure game;
    TOldGame old(game);
    TStubHeaders headers;
    TDataRef person = old.add(TableIndex::Persons, old.root(), XmlId::PersonLinks);
    TDataRef first = old.add(TableIndex::Dialogs, person, XmlId::PersonDialogs, "first");
    TDataRef second = old.add(TableIndex::Dialogs, person, XmlId::PersonDialogs, "second");
    // Each dialog gets a choice that leads to the other one, which closes a circle. Both choices
    // carry the name of their dialog.
    for (auto [from, to] : {std::pair{first, second}, std::pair{second, first}}) {
        TDataRef part = old.add(TableIndex::DialogParts, from, XmlId::DialogDialogParts, from.getName());
        TDataRef action = old.add(TableIndex::Actions, part, XmlId::DialogPartAction);
        TDataRef command = old.add(TableIndex::ActionParts, action, XmlId::ActionActionParts);
        command.setInt(XmlId::ActionPartCommand, 13);
        command.setLink(XmlId::ActionPartLink, to);
    }
    TLogCapture log;
    TUpgradeStep23(game, headers).run();

    // The second dialog follows the first one's choice; the way back would put the first
    // dialog inside itself and is refused.
    const std::vector<TDataRef> dialogs = TOldGame::links(person, XmlId::PersonDialogs);
    // The second dialog has left the person's list for the choice of the first, so one dialog
    // remains there.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], first);
    const TDataRef choice = TOldGame::links(first, XmlId::DialogDialogParts).at(0);
    const TDataRef next = choice.getLink(XmlId::DialogPartNextDialog);
    EXPECT_EQ(next.getName(), "second");
    EXPECT_TRUE(log.contains("lies inside the object"));
    // The refused command is removed like the one that was carried out, so none of the two is
    // left.
    EXPECT_EQ(old.records(TableIndex::ActionParts).size(), 0u);
}

TEST(UpgradeStep23Odd, LoadingScreenShowsItsFirstPicture) {
    TKorvantineAdventure game;
    TOldGame old(game);
    TStubHeaders headers;
    TDataRef loading = old.add(TableIndex::Screens, old.root(), XmlId::ScreenLinks);
    old.root().setLink(XmlId::LoadingScreen, loading);
    TDataRef object = old.add(TableIndex::Objects, loading, XmlId::ScreenObjects, "bar");
    TDataRef first = old.add(TableIndex::Sprites, object, XmlId::ObjectSprites, "full");
    first.setSprite(XmlId::SpriteSprite, TSpriteDef(picture("bar.pcx", TRect{0, 0, 99, 9})));
    // This picture comes after the first in the list and has no file, but it still gets an object
    // of its own.
    old.add(TableIndex::Sprites, object, XmlId::ObjectSprites, "empty");
    // Stored in the picture field itself, where the first picture of the list has to go. On other
    // screens further pictures all become new objects; on the loading screen the first one takes
    // this place.
    old.add(TableIndex::Sprites, object, XmlId::ObjectSprite, "replaced");
    TUpgradeStep23(game, headers).run();
    // The first picture became the object's own picture record.
    const TDataRef shown = object.getLink(XmlId::ObjectSprite);
    EXPECT_EQ(shown.getName(), "full");
    EXPECT_EQ(shown.getParent(), object);
    EXPECT_EQ(shown.getSprite(XmlId::SpriteSprite), TSpriteDef(picture("bar.pcx", TRect{0, 0, 99, 9})));
    // The picture record it owned before is gone, not left without owner; the second picture
    // now belongs to an object of its own.
    EXPECT_EQ(old.records(TableIndex::Sprites).size(), 2u);
}

}  // namespace
