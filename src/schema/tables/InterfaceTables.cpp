/*
 * Builds the definitions of the interface and dialogue tables, each as a local static made on the
 * first call. The two bounds of a row say which game-file versions hold the field, so a field that
 * was given up stays listed with an upper bound beside the one that follows it, and the older
 * files remain readable. Start values come from the init functions, which the definitions carry as
 * new-record callbacks. They are ordinary values and reach the files like any others, which a
 * field default would prevent.
 */
#include "schema/OwnedRecord.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/tables/FieldRow.h"
#include "schema/tables/GameTables.h"
#include "store/DataRef.h"

namespace {

constexpr int kButtonUse = 2;
// 26 small letters, 26 capitals and 10 digits make 62 characters; space, punctuation and accented
// letters are not among them.
constexpr const char* kFontAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kLetterSpacing = 2;
constexpr int kLineSpacing = 3;

void initBagRecord(TDataRef& bag) {
    bag.setInt(XmlId::BagDisplacement, 1);
}

// Each new button brings three further records, a Text for its name and a Sprite for each of its
// two states, all created under the button's own link fields. The links are therefore filled
// before any other code sees the button.
void initButtonRecord(TDataRef& button) {
    createOwnedRecord(button, TableIndex::Texts, XmlId::ButtonName);
    createOwnedRecord(button, TableIndex::Sprites, XmlId::ButtonActiveSprite);
    createOwnedRecord(button, TableIndex::Sprites, XmlId::ButtonInActiveSprite);
    button.setInt(XmlId::ButtonAction, 0);
    button.setInt(XmlId::ButtonType, 0);
    button.setInt(XmlId::ButtonUse, kButtonUse);
}

// Fills the three fields that describe how text is set; the sprite and the letter rectangles stay
// unset, since they depend on the picture chosen for the font.
void initFontRecord(TDataRef& font) {
    font.setString(XmlId::FontAlphabet, kFontAlphabet);
    font.setInt(XmlId::FontLetterSpacing, kLetterSpacing);
    font.setInt(XmlId::VerticalLetterSpacing, kLineSpacing);
}

void initDialogPartRecord(TDataRef& part) {
    part.setInt(XmlId::DialogPartReturn, 0);
}

// Creates the Sprite record behind the link that files hold from version 36 on; the older
// LoadingStatusSprite keeps its sprite as a value in the loading record and needs no second
// record.
void initLoadingRecord(TDataRef& loading) {
    createOwnedRecord(loading, TableIndex::Sprites, XmlId::LoadingStatusSpriteLink);
}

}  // namespace

// The ranges of BagBackground and BagSprite meet at 18 without overlap: a version 17 file holds
// the first, a version 18 file the second. BagVisibility runs from 23 until 24, so version 23
// alone stores it. An upper bound is exclusive throughout, and changing one means changing the
// bound of its successor too.
const TTableDef& bagsDef() {
    // The lambda finishes the table while it can still be changed; afterwards the static is const.
    // The language runs it once, and a second thread that calls during the first run waits for the
    // result.
    static const TTableDef definition = [] {
        TTableDef table =
            makeTableDef(XmlId::Bag, TableIndex::Bags, kGame, -1,
                         {
                             {XmlId::BagScrollStepSize, kDataInt, kGame, -1, -1},
                             {XmlId::BagBackground, kDataMotiv, kGame, -1, 18},
                             {XmlId::BagSprite, kDataSprite, kGame, 18, -1},
                             {XmlId::BagButtons, kDataLinkList, kGame, -1, -1, TableIndex::Buttons},
                             {XmlId::BagStandardCommand, kDataLink, kGame, 23, -1},
                             {XmlId::BagVisibility, kDataInt, kGame, 23, 24},
                             {XmlId::BagInventory, kDataBool, kGame, 23, -1},
                             {XmlId::BagOffset, kDataPoint, kGame, 23, -1},
                             {XmlId::BagDisplacement, kDataInt, kGame, 23, -1},
                             {XmlId::BagTextFont, kDataLink, kGame, 23, -1},
                             {XmlId::BagTextRect, kDataRect, kGame, 23, -1},
                             {XmlId::BagTextOnScreen, kDataBool, kGame, 40, -1},
                             {XmlId::BagSize, kDataInt, kGame, 23, -1},
                             {XmlId::BagBorder, kDataPointList, kGame, 23, -1},
                             {XmlId::BagLeaveAction, kDataLink, kGame, 40, -1},
                             {XmlId::BagConditions, kDataLinkList, kGame, 41, -1, TableIndex::Conditions},
                             {XmlId::BagValues, kDataLinkList, kGame, 41, -1, TableIndex::Values},
                         });
        // The callback has to be set before the table is returned, because the stores copy the
        // finished definition as their prototype.
        table.setNewRecordCallback(initBagRecord);
        return table;
    }();
    return definition;
}

// The pictures of a button have had four forms: one list before 15, two motifs from 15, two
// sprites from 23 and links to two Sprite records from 25. A version 24 file therefore holds
// ButtonSpriteActive and ButtonSpriteInActive and none of the others. At 41 the rectangle gives
// way to a polygon and the single area action to a list of actions. The rows of one generation
// have to keep the same bounds, or a version would store half a button.
const TTableDef& buttonsDef() {
    static const TTableDef definition = [] {
        TTableDef table =
            makeTableDef(XmlId::Button, TableIndex::Buttons, kGame, -1,
                         {
                             {XmlId::ButtonAction, kDataInt, kGame, -1, -1},
                             {XmlId::ButtonArea, kDataRect, kGame, -1, 41},
                             {XmlId::ButtonImages, kDataMotivList, kGame, -1, 15},
                             {XmlId::ButtonImageActive, kDataMotiv, kGame, 15, 23},
                             {XmlId::ButtonImageInActive, kDataMotiv, kGame, 15, 23},
                             {XmlId::ButtonSpriteActive, kDataSprite, kGame, 23, 25},
                             {XmlId::ButtonSpriteInActive, kDataSprite, kGame, 23, 25},
                             {XmlId::ButtonActiveSprite, kDataLink, kGame, 25, -1},
                             {XmlId::ButtonInActiveSprite, kDataLink, kGame, 25, -1},
                             {XmlId::ButtonCursor, kDataLink, kGame, 15, -1},
                             {XmlId::ButtonName, kDataLink, kGame, 23, -1},
                             {XmlId::ButtonConjunction, kDataLink, kGame, 23, -1},
                             {XmlId::ButtonType, kDataInt, kGame, 23, -1},
                             {XmlId::ButtonUse, kDataInt, kGame, 24, -1},
                             {XmlId::ButtonAreaAction, kDataLink, kGame, 38, 41},
                             {XmlId::ButtonUseOnOwnPerson, kDataBool, kGame, 40, -1},
                             {XmlId::ButtonPolygon, kDataPointList, kGame, 41, -1},
                             {XmlId::ButtonActions, kDataLinkList, kGame, 41, -1, TableIndex::Actions},
                         });
        table.setNewRecordCallback(initButtonRecord);
        return table;
    }();
    return definition;
}

// The table itself starts at version 15, so the open lower bound of the image lists means 15 and
// they occur in versions 15 to 17. From 18 on the sprite lists and the hotspot take their place.
// There is no callback, so a new cursor starts without values of its own.
const TTableDef& cursorsDef() {
    static const TTableDef definition =
        makeTableDef(XmlId::Cursor, TableIndex::Cursors, kGame, 15,
                     {
                         {XmlId::CursorImagesActive, kDataMotivList, kGame, -1, 18},
                         {XmlId::CursorImagesInActive, kDataMotivList, kGame, -1, 18},
                         {XmlId::CursorSpritesActive, kDataSpriteList, kGame, 18, -1},
                         {XmlId::CursorSpritesInActive, kDataSpriteList, kGame, 18, -1},
                         {XmlId::CursorHotspot, kDataPoint, kGame, 18, -1},
                     });
    return definition;
}

// The fields arrived in steps: a version 30 file holds the sprite, the alphabet and the letter
// spacing but no vertical spacing, which is stored from 42 on. FontLetters alone is open at both
// ends and occurs in every version.
const TTableDef& fontsDef() {
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(XmlId::Font, TableIndex::Fonts, kGame, -1,
                                       {
                                           {XmlId::FontMotiv, kDataMotiv, kGame, -1, 23},
                                           {XmlId::FontSprite, kDataSprite, kGame, 23, -1},
                                           {XmlId::FontLetters, kDataRectList, kGame, -1, -1},
                                           {XmlId::FontAlphabet, kDataString, kGame, 23, -1},
                                           {XmlId::FontLetterSpacing, kDataInt, kGame, 23, -1},
                                           {XmlId::VerticalLetterSpacing, kDataInt, kGame, 42, -1},
                                       });
        table.setNewRecordCallback(initFontRecord);
        return table;
    }();
    return definition;
}

// A dialog is nothing but its list of parts. The way from one dialog to the next lies in the
// parts, through DialogPartNextDialog, so dialogs can lead back to each other.
const TTableDef& dialogsDef() {
    static const TTableDef definition =
        makeTableDef(XmlId::Dialog, TableIndex::Dialogs, kGame, -1,
                     {
                         {XmlId::DialogDialogParts, kDataLinkList, kGame, -1, -1, TableIndex::DialogParts},
                     });
    return definition;
}

// DialogPartAvailable carries a default, so no file holds it: every choice starts available
// and a loaded save game leaves the running flags as they are.
const TTableDef& dialogPartsDef() {
    // The last row spells out kNoTarget because the default flag follows the target in TFieldRow
    // and cannot be given without it. It is also the only row of kind kBoth here.
    // DialogPartNextDialog is a single link that names its target table, while the other links
    // leave theirs open.
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(
            XmlId::DialogPart, TableIndex::DialogParts, kBoth, -1,
            {
                {XmlId::DialogPartCondition, kDataLink, kGame, -1, -1},
                {XmlId::DialogPartConditionValue, kDataBool, kGame, 10, -1},
                {XmlId::DialogPartText, kDataLink, kGame, -1, -1},
                {XmlId::DialogPartAction, kDataLink, kGame, -1, -1},
                {XmlId::DialogPartAnswerText, kDataLink, kGame, 23, -1},
                {XmlId::DialogPartReturn, kDataInt, kGame, 23, -1},
                {XmlId::DialogPartRemove, kDataBool, kGame, 23, -1},
                {XmlId::DialogPartNextDialog, kDataLink, kGame, 23, -1, TableIndex::Dialogs},
                {XmlId::DialogPartAltText, kDataLink, kGame, 41, -1},
                {XmlId::DialogPartUseAltText, kDataBool, kGame, 41, -1},
                {XmlId::DialogPartAvailable, kDataBool, kBoth, 23, -1, TFieldDef::kNoTarget, kTrueDefault},
            });
        table.setNewRecordCallback(initDialogPartRecord);
        return table;
    }();
    return definition;
}

// The table exists from version 26 on, so the status rectangle and the status sprite, which end at
// 36, occur in versions 26 to 35. The link to a Sprite record takes over at 36.
const TTableDef& loadingsDef() {
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(XmlId::Loading, TableIndex::Loadings, kGame, 26,
                                       {
                                           {XmlId::LoadingMusic, kDataPath, kGame, -1, -1},
                                           {XmlId::LoadingSprite, kDataSprite, kGame, -1, -1},
                                           {XmlId::LoadingStatusBar, kDataRect, kGame, -1, 36},
                                           {XmlId::LoadingStatusSprite, kDataSprite, kGame, -1, 36},
                                           {XmlId::LoadingStatusSpriteLink, kDataLink, kGame, 36, -1},
                                           {XmlId::LoadingStatusCover, kDataBool, kGame, -1, -1},
                                       });
        table.setNewRecordCallback(initLoadingRecord);
        return table;
    }();
    return definition;
}
