// The commands on persons and items, screens and the view, the interface and the cursor,
// sounds and movies, and animations. They are entered by number and name so that the table is
// complete; until the parts of the game they drive exist, each says so in the log.
#include <string>

#include "base/Log.h"
#include "engine/ActionStep.h"
#include "engine/commands/CommandTable.h"

namespace {

void notBuiltYet(TActionStep& step) {
    const int code = step.command();
    logLine("Action command " + std::to_string(code) + " " + commandFor(code).name + " is not built yet");
}

struct TPending {
    int code;
    const char* name;
};

constexpr TPending kPending[] = {
    {10, "PlacePersonAndShowScreen"}, {11, "PlayMusic"}, {12, "ChangeCurrentPerson"}, {17, "AddItem"},
    {18, "RemoveItem"}, {19, "StartAnimation"}, {20, "StopAnimation"}, {21, "StopAnimation"},
    {22, "WaitForAnimation"}, {24, "PlaySound"}, {31, "WalkToObject"}, {32, "WaitForWalk"},
    {41, "ShowCursor"}, {42, "HideCursor"}, {43, "ShowPanels"}, {44, "HidePanels"},
    {45, "SelectCommand"}, {46, "ChangeScreen"}, {47, "WalkToPoint"}, {48, "ScrollToObject"},
    {49, "ScrollToPoint"}, {50, "PlacePerson"}, {51, "ChangeOutfit"}, {52, "ChangeCommentSet"},
    {54, "ShowPersonScreen"}, {56, "SetInterfaceVisible"}, {57, "SetInventoryVisible"},
    {58, "SetPersonDirection"}, {59, "SetScreenMusic"}, {60, "ViewFollowPerson"},
    {61, "PlayPersonAnimation"}, {62, "ScrollSaveSlotsForward"}, {63, "ScrollSaveSlotsBack"},
    {66, "PlayMovie"}, {72, "PlaySoundLooped"}, {73, "StopSound"}, {74, "ChangeSoundVolume"},
    {75, "ChangeMusicVolume"}, {76, "ChangeSpeechVolume"}, {77, "SetSoundVolume"},
    {80, "RemoveAllItems"}, {81, "MoveAllItems"}, {82, "SetPersonSpeed"}, {85, "FollowPerson"},
    {86, "StopFollowing"}, {87, "StopWalking"}, {88, "SetWalkingSound"}, {89, "SetPersonFont"},
    {90, "SetPersonInterface"}, {91, "SetPersonInventory"}, {94, "SetCursor"}, {96, "WalkToPoint"},
    {97, "WalkToObject"}, {98, "SetPersonHidden"}, {99, "RememberPointedElement"},
    {100, "ClickRememberedElement"}, {105, "SetButtonActive"}, {106, "ForgetRememberedElement"},
};

}  // namespace

void addPendingCommands(TCommandTable& table) {
    for (const TPending& pending : kPending) table.set(pending.code, pending.name, notBuiltYet);
}
