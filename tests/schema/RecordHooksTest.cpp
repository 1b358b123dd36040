/*
 * Checks what each kind of record holds right after it is created through the game, before anyone
 * sets a field. The hooks that run on creation fill in defaults and, for some kinds, create
 * further records that belong to the new one, such as an object's name and picture. The tests
 * create a record under a suitable parent, read its fields and, where records come along, compare
 * table counts before and after. The last test shows the contrast: saved records get no defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/KorvantineAdventure.h"
#include "schema/LinkTargets.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

namespace {

class RecordHooksTest : public ::testing::Test {
protected:
    // Taking the parent by value lets a test pass a temporary such as root() or newScreen()
    // directly.
    TDataRef create(int tableIndex, TDataRef parent, int fieldId) {
        return game.createObject(tableIndex, parent, fieldId);
    }
    TDataRef root() { return game.getRoot(); }
    // Each call adds another screen, so two calls in one test give two different parents.
    TDataRef newScreen() { return create(TableIndex::Screens, root(), XmlId::ScreenLinks); }

    TKorvantineAdventure game;
};

TEST_F(RecordHooksTest, NewScreen) {
    const TDataRef screen = newScreen();
    EXPECT_FALSE(screen.getBool(XmlId::ScreenScroll));
    EXPECT_TRUE(screen.getBool(XmlId::ScreenBagVisible));
    EXPECT_EQ(screen.getInt(XmlId::ScreenMusicVolume), 100);
    EXPECT_EQ(screen.getInt(XmlId::ScreenMusicBalance), 0);
    EXPECT_FALSE(screen.getBool(XmlId::ScreenMenu));
}

TEST_F(RecordHooksTest, NewObjectOwnsItsNameAndPictureAndDeletesThemWithItself) {
    // The counts are taken before the screen is made, so the checks below also show that a new
    // screen brings no text or sprite of its own.
    const int texts = game.getObjectCount(TableIndex::Texts);
    const int sprites = game.getObjectCount(TableIndex::Sprites);
    TDataRef object = create(TableIndex::Objects, newScreen(), XmlId::ScreenObjects);
    const TDataRef name = object.getLink(XmlId::ObjectName);
    const TDataRef sprite = object.getLink(XmlId::ObjectSprite);
    ASSERT_FALSE(name.isNull());
    ASSERT_FALSE(sprite.isNull());
    EXPECT_EQ(name.getId().tableIndex, TableIndex::Texts);
    EXPECT_EQ(sprite.getId().tableIndex, TableIndex::Sprites);
    // The new object is the parent of its name text, which is why deleting the object takes the
    // text along.
    EXPECT_EQ(name.getParent(), object);
    EXPECT_EQ(game.getObjectCount(TableIndex::Texts), texts + 1);
    EXPECT_EQ(game.getObjectCount(TableIndex::Sprites), sprites + 1);
    EXPECT_EQ(object.getInt(XmlId::ScrollFactorX), 100);
    EXPECT_EQ(object.getInt(XmlId::ScrollFactorY), 100);
    object.deleteObject();
    // References taken earlier notice the deletion and turn null, so holding one past its record's
    // life can be detected.
    EXPECT_TRUE(name.isNull());
    EXPECT_TRUE(sprite.isNull());
    // Back to the starting counts: nothing the object created is left behind in the tables.
    EXPECT_EQ(game.getObjectCount(TableIndex::Texts), texts);
    EXPECT_EQ(game.getObjectCount(TableIndex::Sprites), sprites);
}

TEST_F(RecordHooksTest, NewActionDependsOnWhereItHangs) {
    TDataRef person = create(TableIndex::Persons, root(), XmlId::PersonLinks);
    TDataRef object = create(TableIndex::Objects, newScreen(), XmlId::ScreenObjects);
    struct TCase {
        TDataRef parent;
        int field;
        const char* name;
        int executionType;
    };
    // The name depends on the field and not only on the parent: under the root, the right-click
    // and start actions are called "Action", while one in the general list gets "Unbenannt". Only
    // an action of an object gets an execution type, 6; the others read -1. The last row has
    // neither parent nor field and must still give a record.
    const TCase cases[] = {
        {person, XmlId::PersonActions, "Action", -1},
        {root(), XmlId::GameRightClickAction, "Action", -1},
        {root(), XmlId::GameStartAction, "Action", -1},
        {root(), XmlId::GameActions, "Unbenannt", -1},
        {newScreen(), XmlId::ScreenActions, "Unbenannt", -1},
        {object, XmlId::ObjectActions, "Unbenannt", 6},
        {TDataRef(), -1, "Unbenannt", -1},
    };
    for (const TCase& c : cases) {
        const TDataRef action = create(TableIndex::Actions, c.parent, c.field);
        // A fatal check, because the lines below would otherwise read from a null reference.
        ASSERT_FALSE(action.isNull()) << c.field;
        EXPECT_EQ(action.getName(), c.name) << c.field;
        EXPECT_EQ(action.getInt(XmlId::ActionExecutionType), c.executionType) << c.field;
    }
}

TEST_F(RecordHooksTest, NewActionPartSaysItsOwnNewText) {
    TDataRef action = create(TableIndex::Actions, root(), XmlId::GameActions);
    const TDataRef part = create(TableIndex::ActionParts, action, XmlId::ActionActionParts);
    EXPECT_EQ(part.getInt(XmlId::ActionPartCommand), 23);
    EXPECT_EQ(part.getInt(XmlId::ActionPartInt), 0);
    EXPECT_EQ(part.getInt(XmlId::ActionPartAltInt), 0);
    const TDataRef text = part.getLink(XmlId::ActionPartLink);
    // A new part comes with a text to link to, so the link must not be null.
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(text.getId().tableIndex, TableIndex::Texts);
    // The text exists but has no language entries yet; its words are added later.
    EXPECT_EQ(text.getCount(XmlId::TextAll), 0);
}

TEST_F(RecordHooksTest, NewConditionIsAVariable) {
    const TDataRef condition = create(TableIndex::Conditions, newScreen(), XmlId::ScreenConditions);
    EXPECT_TRUE(condition.getBool(XmlId::ConditionIsVariable));
    EXPECT_EQ(condition.getInt(XmlId::ConditionOperator), 0);
}

TEST_F(RecordHooksTest, NewPersonWearsANewOutfitWithFourWalkingAnimations) {
    const int animations = game.getObjectCount(TableIndex::Animations);
    const TDataRef person = create(TableIndex::Persons, root(), XmlId::PersonLinks);
    EXPECT_FALSE(person.getLink(XmlId::PersonName).isNull());
    const std::vector<TDataRef> outfits = linksOf(person, XmlId::PersonOutfits);
    // The person gets exactly one outfit, and the current-outfit link must name that same record,
    // not another copy.
    ASSERT_EQ(outfits.size(), 1u);
    EXPECT_EQ(person.getLink(XmlId::PersonCurrentOutfit), outfits[0]);
    EXPECT_TRUE(person.getBool(XmlId::PersonScale));
    EXPECT_EQ(person.getInt(XmlId::PersonDialogVerticalSpace), 10);
    const TDataRef outfit = outfits[0];
    EXPECT_EQ(outfit.getInt(XmlId::OutfitPersonSpeed), 350);
    const std::vector<TDataRef> walks = linksOf(outfit, XmlId::OutfitWalkAnimations);
    // The loop below uses the position in this list to index the four expected rows, so the size
    // has to be settled first or it could read past their end.
    ASSERT_EQ(walks.size(), 4u);
    // The rows are in list order, so the test fixes the order of the animations as well as each
    // one's direction and name.
    const std::pair<int, const char*> expected[] = {
        {270, "front"}, {90, "back"}, {180, "left"}, {0, "right"}};
    for (size_t i = 0; i < walks.size(); ++i) {
        EXPECT_EQ(walks[i].getInt(XmlId::AnimationDirection), expected[i].first);
        EXPECT_EQ(walks[i].getName(), expected[i].second);
        EXPECT_EQ(walks[i].getPoint(XmlId::AnimationPosition).x, 0);
        EXPECT_EQ(walks[i].getPoint(XmlId::AnimationPosition).y, 0);
        EXPECT_EQ(walks[i].getInt(XmlId::AnimationPause), 20);
        EXPECT_EQ(walks[i].getInt(XmlId::AnimationNumberOfLoops), 1);
    }
    // The other animation lists start empty; only walking is prepared for a new outfit.
    for (const int field :
         {XmlId::OutfitTalkAnimations, XmlId::OutfitStandingAnimations, XmlId::OutfitRandomAnimations})
        EXPECT_EQ(outfit.getCount(field), 0);
    // Exactly four more in the whole table means that no stray animation was created outside the
    // walking list.
    EXPECT_EQ(game.getObjectCount(TableIndex::Animations), animations + 4);
}

TEST_F(RecordHooksTest, NewInterfaceRecords) {
    TDataRef bag = create(TableIndex::Bags, root(), XmlId::BagLinks);
    EXPECT_EQ(bag.getInt(XmlId::BagDisplacement), 1);
    const TDataRef button = create(TableIndex::Buttons, bag, XmlId::BagButtons);
    EXPECT_FALSE(button.getLink(XmlId::ButtonName).isNull());
    EXPECT_FALSE(button.getLink(XmlId::ButtonActiveSprite).isNull());
    EXPECT_FALSE(button.getLink(XmlId::ButtonInActiveSprite).isNull());
    // The two states need separate sprites; if both links named one record, changing one picture
    // would change the other.
    EXPECT_NE(button.getLink(XmlId::ButtonActiveSprite), button.getLink(XmlId::ButtonInActiveSprite));
    EXPECT_EQ(button.getInt(XmlId::ButtonAction), 0);
    EXPECT_EQ(button.getInt(XmlId::ButtonType), 0);
    EXPECT_EQ(button.getInt(XmlId::ButtonUse), 2);
    const TDataRef font = create(TableIndex::Fonts, root(), XmlId::FontLinks);
    EXPECT_EQ(font.getString(XmlId::FontAlphabet),
              "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(font.getInt(XmlId::FontLetterSpacing), 2);
    EXPECT_EQ(font.getInt(XmlId::VerticalLetterSpacing), 3);
    EXPECT_EQ(font.getCount(XmlId::FontLetters), 0);
    // The field -1 stands for no field, so this dialog is put in no list of the root. It is here
    // only as a parent for the choice below.
    TDataRef dialog = create(TableIndex::Dialogs, root(), -1);
    const TDataRef part = create(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts);
    EXPECT_EQ(part.getInt(XmlId::DialogPartReturn), 0);
    EXPECT_TRUE(part.getBool(XmlId::DialogPartAvailable));
}

TEST_F(RecordHooksTest, NewParticleRecords) {
    const TDataRef particle = create(TableIndex::Particles, root(), XmlId::ParticlesLinks);
    EXPECT_EQ(particle.getInt(XmlId::PartMaterialMode), 2);
    EXPECT_EQ(particle.getInt(XmlId::PartMaxParticles), 250);
    EXPECT_EQ(particle.getInt(XmlId::PartMinColor), 0x7F7F7F);
    EXPECT_EQ(particle.getInt(XmlId::PartMaxColor), 0xFFFFFF);
    EXPECT_EQ(particle.getInt(XmlId::PartBlendMaxTile), -1);
    // Floats are compared exactly, so the stored value must be the same float as the literal, with
    // no rounding on the way.
    EXPECT_EQ(particle.getFloat(XmlId::PartMinSize), 0.03f);
    EXPECT_EQ(particle.getFloat(XmlId::PartForceBlend), 0.999f);
    EXPECT_EQ(particle.getFloat(XmlId::PartXPos), 0.0f);
    // Each of these curves starts as 100 samples of zero.
    for (const int curve :
         {XmlId::PartBlendColorCurve0, XmlId::PartBlendColorCurve1, XmlId::PartBlendColorCurve2,
          XmlId::PartBlendColorCurve3, XmlId::PartBlendTilesCurve}) {
        std::vector<float> values;
        // Despite its name, getInts also fills a vector of floats; the vector's type decides which
        // values are read.
        particle.getInts(curve, values);
        EXPECT_EQ(values, std::vector<float>(100, 0.0f)) << curve;
    }
    std::vector<float> size;
    particle.getInts(XmlId::PartBlendSizeCurve, size);
    // The size curve is the exception among the curves: it starts at 1 throughout, not at 0.
    EXPECT_EQ(size, std::vector<float>(100, 1.0f));
    // The control points are flags beside the 100 samples: only the first and last, at 0 and 99,
    // are set, so a new curve has just its two ends as points.
    std::vector<int> endPoints(100, 0);
    endPoints.front() = 1;
    endPoints.back() = 1;
    for (const int points :
         {XmlId::PartColorControlPoints0, XmlId::PartColorControlPoints1, XmlId::PartColorControlPoints2,
          XmlId::PartColorControlPoints3, XmlId::PartSizeControlPoints, XmlId::PartBlendTilesControlPoints}) {
        std::vector<int> values;
        particle.getInts(points, values);
        EXPECT_EQ(values, endPoints) << points;
    }
    const TDataRef container = create(TableIndex::ParticleContainers, root(), XmlId::ParticleContainerLinks);
    EXPECT_EQ(container.getInt(XmlId::PartLeadTime), 0);
    EXPECT_EQ(container.getFloat(XmlId::PartCameraZPos), -3.0f);
    // The literal is the float nearest to two thirds, so the default must be stored with full
    // float precision.
    EXPECT_EQ(container.getFloat(XmlId::PartCameraZoom), 0.6666667f);
}

// Save-state records are the engine's: no hook runs for them.
TEST_F(RecordHooksTest, SavedObjectRecordsGetNoDefaults) {
    TDataRef screen = newScreen();
    // The saved record is made from the screen itself and not through createObject, the path the
    // other tests use.
    const TDataRef saved = screen.newSavedObject(TableIndex::TextsSave);
    ASSERT_FALSE(saved.isNull());
    // A default would show here; -1 is what the number reads as long as nothing has set it.
    EXPECT_EQ(saved.getInt(XmlId::TextTimeToWait), -1);
    // The search by table must return the record just made, not create or find another.
    EXPECT_EQ(screen.findSavedObject(TableIndex::TextsSave), saved);
}

}  // namespace
