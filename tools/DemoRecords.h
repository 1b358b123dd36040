#pragma once

#include <string>
#include <vector>

#include "base/Point.h"
#include "base/Rect.h"
#include "files/FilePath.h"
#include "store/DataRef.h"
#include "store/SpriteDef.h"
#include "tools/DemoPictures.h"

// Small builders of the demo's records through the schema, each for one kind of record.
// Every record is made by its owner (createOwnedRecord), so that its new-record hook runs.

// The interpreter's command numbers that the demo uses.
namespace DemoCommand {
constexpr int SetConditionTrue = 1;
constexpr int IfCondition = 3;
constexpr int Else = 5;
constexpr int EndIf = 6;
constexpr int PlacePersonAndShowScreen = 10;
constexpr int StartDialog = 13;
constexpr int AddItem = 17;
constexpr int RemoveItem = 18;
constexpr int ShowText = 23;
constexpr int PlaySound = 24;
constexpr int SaveGame = 35;
constexpr int LoadGame = 36;
constexpr int ChangeScreen = 46;
constexpr int ShowPersonScreen = 54;
constexpr int QuitGame = 55;
constexpr int PlayMovie = 66;
constexpr int BeginCutscene = 67;
constexpr int EndCutscene = 68;
constexpr int NextTextPage = 107;
}  // namespace DemoCommand

// The kinds of event that start an object's action.
namespace DemoEvent {
constexpr int UseCommand = 6;    // the action's command, used with the person at the object
constexpr int PickedItem = 3;    // the action's item, used with the person at the object
constexpr int DoubleClick = 13;  // wherever the person is
constexpr int LongPress = 15;    // the left button held and let go, wherever the person is
constexpr int LeftClick = 7;     // any left click, also on a menu screen
// A left click on a screen's object with the person at it, whatever the command: never in the
// bag, where a click picks the item up instead.
constexpr int ClickAtObject = 8;
constexpr int RightClick = 16;
}  // namespace DemoEvent

// Full volume, centred.
constexpr int kDemoVolume = 100;

// The picture id with its top left corner at position, its path under directory.
TSpriteDef demoSprite(const std::string& directory, TDemoPictureId id, TPoint position);
TFilePath demoPath(const std::string& directory, const std::string& relative);
// The closed polygon of rect as the schema stores areas.
std::vector<TPoint> demoBox(const TRect& rect);

// Gives the Text record its words, and its voice when sound is not empty, in the game's
// one language.
void setWords(const TDataRef& text, const std::string& words, const TFilePath& sound = TFilePath());

TDataRef addAction(const TDataRef& owner, int fieldId, int executionType);
// A part of command whose record argument is target; the part's own new text goes.
TDataRef addPart(const TDataRef& action, int command, const TDataRef& target = TDataRef());
// A part that says words, with the voice sound when it is not empty.
void addSay(const TDataRef& action, const std::string& words, const TFilePath& sound = TFilePath());
// A part of command with a file argument and two numbers.
void addFilePart(const TDataRef& action, int command, const TFilePath& path, int first, int second);
