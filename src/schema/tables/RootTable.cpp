/*
 * Defines the single root table of a game and the defaults a new root record receives. The
 * definition is built once, on the first call, and carries the new-record hook with it. Its rows
 * mix two scopes: kGame rows describe the game itself, while kSave rows hold the state of a
 * running game, so the table as a whole is declared kBoth. The hook fills kGame fields only,
 * creates the first loading and language records, and draws the game's id from the shared random
 * generator after seeding it.
 */
#include <string>

#include "schema/OwnedRecord.h"
#include "schema/Random.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/tables/FieldRow.h"
#include "schema/tables/GameTables.h"
#include "store/DataRef.h"

namespace {

constexpr int kFadeDelay = 300;
constexpr int kScrollSpeed = 300;
constexpr int kHoldTime = 600;
// Width and height are stored together as one TPoint in WindowResolution, width as x and height as
// y.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
// What a new game does with the selected command after it was used.
constexpr int kCommandBehaviour = 2;

// The defaults of a new game; also the new-record hook of the root definition.
void initNewGame(TDataRef& root) {
    // The GameLoading row names no target table, so the Loadings table is passed here. The
    // returned reference is not needed, unlike that of the language below.
    createOwnedRecord(root, TableIndex::Loadings, XmlId::GameLoading);
    root.setInt(XmlId::GameFadeDelay, kFadeDelay);
    root.setPoint(XmlId::WindowResolution, TPoint{kWindowWidth, kWindowHeight});
    root.setInt(XmlId::CommandBehaviour, 0);
    root.setInt(XmlId::GameScrollSpeed, kScrollSpeed);
    root.setInt(XmlId::GameHoldTime, kHoldTime);
    // The new language goes into the GameLanguages list, and the returned reference is kept
    // because the same record also becomes the standard language. The record has to exist before
    // setLink can point to it, so a new game starts with one language that fills both roles.
    const TDataRef language = createOwnedRecord(root, TableIndex::Languages, XmlId::GameLanguages);
    root.setLink(XmlId::GameStandardLanguage, language);
    root.setInt(XmlId::CommandBehaviour, kCommandBehaviour);
    // The four mouse settings start at 0. The action links that go with them, such as
    // GameRightClickAction and GameLeftHoldAction, are not written by this hook.
    root.setInt(XmlId::GameRightMouseClick, 0);
    root.setInt(XmlId::GameLeftMouseDblClick, 0);
    root.setInt(XmlId::GameLeftMouseHold, 0);
    root.setInt(XmlId::GameLeftMouseHolding, 0);
    // This is a reference to a generator that lives elsewhere, not a local copy. Seeding it here
    // therefore also changes the sequence for any other code that draws from the same object.
    TRandom& random = currentRandom();
    random.seedWithTime();
    // Seeding has to come before this draw, or the id would follow from whatever state the
    // generator was in. GameId is a kDataString row, so the number is stored as decimal text: a
    // draw of 4711 becomes "4711".
    root.setString(XmlId::GameId, std::to_string(random.next()));
}

}  // namespace

// Returns the root definition, the only one here that is declared kBoth. A new row therefore needs
// its own scope chosen with care: kGame for what belongs to the game, kSave for what changes while
// it is played.
const TTableDef& gameRootDef() {
    // SaveGameName and the block from GameCurrentPerson to the end are the kSave rows, and all of
    // them have -1 for both numbers. Among the kGame rows some replace others at a shared number:
    // FixtureScreen stops at 26 where GameFixtures starts, and LoadingScreen, 16 to 26, gives way
    // to GameLoading, from 26. Moving one side of such a pair means moving the other.
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(
            XmlId::Game, TableIndex::Root, kBoth, -1,
            {
                {XmlId::GameId, kDataString, kGame, 35, -1},
                {XmlId::SaveGameName, kDataString, kSave, -1, -1},
                {XmlId::Comments, kDataStringList, kGame, -1, 24},
                {XmlId::ScreenLinks, kDataLinkList, kGame, -1, -1, TableIndex::Screens},
                {XmlId::PersonLinks, kDataLinkList, kGame, -1, -1, TableIndex::Persons},
                {XmlId::BagLinks, kDataLinkList, kGame, -1, -1, TableIndex::Bags},
                {XmlId::FontLinks, kDataLinkList, kGame, -1, -1, TableIndex::Fonts},
                {XmlId::GameLanguages, kDataLinkList, kGame, 23, -1, TableIndex::Languages},
                {XmlId::FirstScreen, kDataLink, kGame, -1, -1},
                {XmlId::FixtureScreen, kDataLink, kGame, -1, 26},
                {XmlId::GameFixtures, kDataLinkList, kGame, 26, -1, TableIndex::Objects},
                {XmlId::LoadingScreen, kDataLink, kGame, 16, 26},
                {XmlId::GameLoading, kDataLink, kGame, 26, -1},
                {XmlId::CurrentBag, kDataLink, kGame, -1, 23},
                {XmlId::Description, kDataString, kGame, -1, -1},
                {XmlId::About, kDataString, kGame, -1, -1},
                {XmlId::WindowResolution, kDataPoint, kGame, -1, -1},
                {XmlId::CurrentFont, kDataLink, kGame, -1, 23},
                {XmlId::GameCursors, kDataLinkList, kGame, 8, -1, TableIndex::Cursors},
                {XmlId::GameIntro, kDataPath, kGame, 15, -1},
                {XmlId::StandardCursor, kDataLink, kGame, 15, 20},
                {XmlId::StandardCommand, kDataLink, kGame, 20, 23},
                {XmlId::CommandBehaviour, kDataInt, kGame, 21, -1},
                {XmlId::GameFadeDelay, kDataInt, kGame, 17, -1},
                {XmlId::GameScrollSpeed, kDataInt, kGame, 22, -1},
                {XmlId::GameFullScreenIntro, kDataBool, kGame, 22, -1},
                {XmlId::GameFirstPerson, kDataLink, kGame, 23, -1},
                {XmlId::GameRightMouseClick, kDataInt, kGame, 23, -1},
                {XmlId::GameDragableObjects, kDataBool, kGame, 23, -1},
                {XmlId::GameStandardLanguage, kDataLink, kGame, 23, -1},
                {XmlId::GameActions, kDataLinkList, kGame, 23, -1, TableIndex::Actions},
                {XmlId::GameStartAction, kDataLink, kGame, 34, -1},
                {XmlId::GameRightClickAction, kDataLink, kGame, 24, -1},
                {XmlId::GameTexts, kDataLinkList, kGame, 27, 32, TableIndex::Texts},
                {XmlId::GameReserved, kDataString, kGame, 35, -1},
                {XmlId::GameDialogScrollUp, kDataLink, kGame, 37, 41},
                {XmlId::GameDialogScrollDown, kDataLink, kGame, 37, 41},
                {XmlId::GameDialogScrollMax, kDataInt, kGame, 37, 41},
                {XmlId::GameDialogShowMax, kDataInt, kGame, 37, 41},
                {XmlId::GameHoldTime, kDataInt, kGame, 37, -1},
                {XmlId::GameLeftMouseDblClick, kDataInt, kGame, 37, -1},
                {XmlId::GameLeftDblClickAction, kDataLink, kGame, 37, -1},
                {XmlId::GameLeftMouseHold, kDataInt, kGame, 37, -1},
                {XmlId::GameLeftHoldAction, kDataLink, kGame, 37, -1},
                {XmlId::GameLeftMouseHolding, kDataInt, kGame, 39, -1},
                {XmlId::GameLeftHoldingAction, kDataLink, kGame, 39, -1},
                {XmlId::ParticlesLinks, kDataLinkList, kGame, 41, -1, TableIndex::Particles},
                {XmlId::ParticleContainerLinks, kDataLinkList, kGame, 41, -1, TableIndex::ParticleContainers},
                {XmlId::GameCurrentPerson, kDataLink, kSave, -1, -1},
                {XmlId::GameCurrentScreen, kDataLink, kSave, -1, -1},
                {XmlId::GameCurrentScreenScrollPos, kDataPoint, kSave, -1, -1},
                {XmlId::GameScrollToPoint, kDataPoint, kSave, -1, -1},
                {XmlId::GameScrollTo, kDataBool, kSave, -1, -1},
                {XmlId::GameScrollDirectionHorizontal, kDataInt, kSave, -1, -1},
                {XmlId::GameScrollDirectionVertical, kDataInt, kSave, -1, -1},
                {XmlId::GameWaitForDialogSelection, kDataBool, kSave, -1, -1},
                {XmlId::GameDialog, kDataLink, kSave, -1, -1},
                {XmlId::GameCurrentText, kDataLink, kSave, -1, -1},
                {XmlId::GameBackgroundTexts, kDataLinkList, kSave, -1, -1},
                {XmlId::GameBagHiddenByUser, kDataBool, kSave, -1, -1},
                {XmlId::GameCursorHiddenByUser, kDataBool, kSave, -1, -1},
                {XmlId::GameDialogAction, kDataLink, kSave, -1, -1},
                {XmlId::GameCurrentDialogAction, kDataLink, kSave, -1, -1},
                {XmlId::GameDestinationCommand, kDataLink, kSave, -1, -1},
                {XmlId::GameDestinationItem, kDataLink, kSave, -1, -1},
                {XmlId::GameDestinationItemPicked, kDataBool, kSave, -1, -1},
                {XmlId::GameSavedObject, kDataLink, kSave, -1, -1},
                {XmlId::GameObjectSaved, kDataBool, kSave, -1, -1},
            });
        // Registered on the local table before it is returned, because the finished static is
        // const. Each identifier that the hook writes has a row above with the matching data type.
        table.setNewRecordCallback(initNewGame);
        return table;
    }();
    return definition;
}
