/*
 * Builds the table definitions for screens, points, objects and sprites, each one on the first
 * call of its function; later calls return a reference to the same static object. A definition is
 * a list of rows holding an identifier, a data type, the kGame scope, two numbers and, for some
 * link rows, the target table. Screens and objects also register a hook that writes the defaults
 * of a new record through a TDataRef. The object hook reaches beyond its own table, because it
 * creates a text and a sprite for the object as well.
 */
#include "schema/OwnedRecord.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/tables/FieldRow.h"
#include "schema/tables/GameTables.h"
#include "store/DataRef.h"

namespace {

constexpr int kFullVolume = 100;
// Used for both axes, so a new object starts with equal horizontal and vertical factors.
constexpr int kNoParallax = 100;

// Hook registered by screensDef. It writes four fields and leaves the other rows of a screen
// alone. Each setter has to match the data type of its row: setBool for the two kDataBool rows,
// setInt for the two kDataInt rows.
void initScreenRecord(TDataRef& screen) {
    screen.setBool(XmlId::ScreenScroll, false);
    screen.setBool(XmlId::ScreenBagVisible, true);
    screen.setInt(XmlId::ScreenMusicVolume, kFullVolume);
    screen.setInt(XmlId::ScreenMusicBalance, 0);
}

// Hook registered by objectsDef. Creating one object also creates a record in Texts and one in
// Sprites, held by the ObjectName and ObjectSprite links. Those two rows name no target table, so
// the table has to be given here.
void initObjectRecord(TDataRef& object) {
    createOwnedRecord(object, TableIndex::Texts, XmlId::ObjectName);
    createOwnedRecord(object, TableIndex::Sprites, XmlId::ObjectSprite);
    object.setInt(XmlId::ScrollFactorX, kNoParallax);
    object.setInt(XmlId::ScrollFactorY, kNoParallax);
}

}  // namespace

// Returns the screen definition. The reference stays valid until static objects are destroyed at
// program exit, so callers may keep it.
const TTableDef& screensDef() {
    // Where one row takes over from another, the second number of the old row equals the first
    // number of the new one: BackgroundImage has -1 and 18, ScreenSprite has 18 and -1. Change
    // such a pair together, or the two ranges gap or overlap.
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(
            XmlId::Screen, TableIndex::Screens, kGame, -1,
            {
                {XmlId::BackgroundImage, kDataMotiv, kGame, -1, 18},
                {XmlId::ScreenSprite, kDataSprite, kGame, 18, -1},
                {XmlId::ScreenName, kDataLink, kGame, 28, -1},
                {XmlId::ScreenAction, kDataLink, kGame, -1, 34},
                {XmlId::BackgroundMusic, kDataPath, kGame, -1, -1},
                {XmlId::ScreenContinueMusic, kDataBool, kGame, 29, -1},
                {XmlId::CDTrack, kDataInt, kGame, -1, -1},
                {XmlId::ScreenMusicVolume, kDataInt, kGame, 23, -1},
                {XmlId::ScreenMusicBalance, kDataInt, kGame, 23, -1},
                {XmlId::ScreenPerson, kDataLink, kGame, -1, 23},
                {XmlId::ScreenPoints, kDataLinkList, kGame, -1, -1},
                {XmlId::ScreenBorders, kDataLinkList, kGame, 9, 25},
                {XmlId::ScreenBorderPoints, kDataPointList, kGame, 25, -1},
                {XmlId::ScreenObjects, kDataLinkList, kGame, -1, -1, TableIndex::Objects},
                {XmlId::ScreenTexts, kDataLinkList, kGame, 28, 32, TableIndex::Texts},
                {XmlId::ScreenBagVisible, kDataBool, kGame, 17, 30},
                {XmlId::ScreenScroll, kDataBool, kGame, 17, -1},
                {XmlId::ScreenMenu, kDataBool, kGame, 23, -1},
                {XmlId::ScreenCursor, kDataLink, kGame, 23, -1},
                {XmlId::ScreenSavegameAreas, kDataRectList, kGame, 23, -1},
                {XmlId::ScreenSavegameScrollStep, kDataInt, kGame, 23, -1},
                {XmlId::ScreenValues, kDataLinkList, kGame, 24, -1, TableIndex::Values},
                {XmlId::ScreenConditions, kDataLinkList, kGame, 24, -1, TableIndex::Conditions},
                {XmlId::ScreenActions, kDataLinkList, kGame, 24, -1, TableIndex::Actions},
                {XmlId::ScreenSavegameFont, kDataLink, kGame, 25, -1, TableIndex::Fonts},
                {XmlId::ScreenParticleSystem, kDataLink, kGame, 41, -1, TableIndex::ParticleContainers},
            });
        // Both setters need a modifiable table, so they run on the local one inside the lambda;
        // the static it becomes is const.
        table.setNewRecordCallback(initScreenRecord);
        // ScreenMenu has to stay a row of this table, since it is referred to here by its
        // identifier alone.
        table.setOrderGroupField(XmlId::ScreenMenu);
        return table;
    }();
    return definition;
}

// Points have no hook, so the result of makeTableDef initialises the static directly, without a
// lambda.
const TTableDef& pointsDef() {
    static const TTableDef definition =
        makeTableDef(XmlId::Point, TableIndex::Points, kGame, -1,
                     {
                         {XmlId::PointSize, kDataInt, kGame, -1, -1},
                         {XmlId::PointPosition, kDataPoint, kGame, -1, -1},
                         {XmlId::PointRelations, kDataLinkList, kGame, -1, -1},
                     });
    return definition;
}

// SObjectArea carries a bool default on a rect field: the default is never applied, and it
// keeps the field out of every file, as the stored games expect.
const TTableDef& objectsDef() {
    // The name of an object moves through several rows whose numbers join up: ObjectNameLang2 has
    // 1 and 8, ObjectNameLangAll has 8 and 23, and ObjectName continues from 23 as a link instead
    // of a string. ObjectNameLang1 also stops at 23. The same pattern links ObjectAreaPolygon, 11
    // to 25, with ObjectPolygon, from 25.
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(
            XmlId::Object, TableIndex::Objects, kGame, -1,
            {
                {XmlId::ObjectNameLang1, kDataString, kGame, -1, 23},
                {XmlId::ObjectName, kDataLink, kGame, 23, -1},
                {XmlId::ObjectNameLang2, kDataString, kGame, 1, 8},
                {XmlId::ObjectNameLangAll, kDataStringList, kGame, 8, 23},
                {XmlId::ObjectGender, kDataInt, kGame, -1, 23},
                {XmlId::ObjectPoint, kDataLink, kGame, -1, 24},
                {XmlId::ObjectArea, kDataRect, kGame, -1, 27},
                {XmlId::SObjectArea, kDataRect, kGame, 27, 41, TFieldDef::kNoTarget, kTrueDefault},
                {XmlId::ObjectAreaPolygon, kDataLinkList, kGame, 11, 25},
                {XmlId::ObjectPolygon, kDataPointList, kGame, 25, -1},
                {XmlId::ObjectAreaCenter, kDataPoint, kGame, 12, 41},
                {XmlId::ObjectDirection, kDataInt, kGame, 13, -1},
                {XmlId::ObjectCondition, kDataLink, kGame, -1, -1},
                {XmlId::ObjectSprite, kDataLink, kGame, -1, -1},
                {XmlId::ObjectAnimation, kDataLink, kGame, -1, -1},
                {XmlId::ObjectActions, kDataLinkList, kGame, -1, -1, TableIndex::Actions},
                {XmlId::ObjectTexts, kDataLinkList, kGame, -1, 32, TableIndex::Texts},
                {XmlId::ObjectSprites, kDataLinkList, kGame, -1, 23},
                {XmlId::ObjectConditions, kDataLinkList, kGame, -1, -1, TableIndex::Conditions},
                {XmlId::ObjectAnimations, kDataLinkList, kGame, -1, -1, TableIndex::Animations},
                {XmlId::ObjectDialogs, kDataLinkList, kGame, -1, 23},
                {XmlId::ObjectAlwaysInFront, kDataBool, kGame, 23, 24},
                {XmlId::ObjectCenter, kDataInt, kGame, 24, -1},
                {XmlId::ObjectValues, kDataLinkList, kGame, 24, -1, TableIndex::Values},
                {XmlId::ObjectPosition, kDataPoint, kGame, 24, -1},
                {XmlId::ObjectIsFixture, kDataBool, kGame, 25, -1},
                {XmlId::ObjectConditionNegate, kDataBool, kGame, 26, -1},
                {XmlId::ObjectIsWalkable, kDataBool, kGame, 38, -1},
                {XmlId::ObjectParticleSystem, kDataLink, kGame, 41, -1, TableIndex::ParticleContainers},
                {XmlId::ScrollFactorX, kDataInt, kGame, 42, -1},
                {XmlId::ScrollFactorY, kDataInt, kGame, 42, -1},
            });
        // The hook writes ObjectName, ObjectSprite and both scroll factors, so these four rows
        // must stay in the list above as long as it does.
        table.setNewRecordCallback(initObjectRecord);
        return table;
    }();
    return definition;
}

// Sprites change from SpriteMotiv to SpriteSprite at 18, the same number at which screens change
// from BackgroundImage to ScreenSprite. The data types change alike, from kDataMotiv to
// kDataSprite.
const TTableDef& spritesDef() {
    static const TTableDef definition = makeTableDef(XmlId::Sprite, TableIndex::Sprites, kGame, -1,
                                                     {
                                                         {XmlId::SpriteMotiv, kDataMotiv, kGame, -1, 18},
                                                         {XmlId::SpriteSprite, kDataSprite, kGame, 18, -1},
                                                     });
    return definition;
}
