/*
 * Draws the launcher and the description as ImGui panels that fill the whole display and are built
 * anew each frame. What lasts between frames is in the controls structure: radio buttons, check
 * boxes and the language list write into it directly, while a clicked game line or button goes
 * back to the caller as a TDialogClick. Both panels share the window set-up and the list drawing.
 * They must be called between ImGui::NewFrame and ImGui::Render.
 */
#include "platform/dialog/DialogPanels.h"

#include <imgui.h>

#include "platform/dialog/DisplayText.h"

namespace {

constexpr float kColumnGap = 16.0f;
constexpr float kGameListHeight = 170.0f;

void beginWholeWindow(const char* name) {
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoSavedSettings);
}

// Selects one renderer; the dialog starts with none selected for a mode it does not offer.
void selectRenderer(TLauncherControls& controls, bool openGL) {
    controls.openGL = openGL;
    controls.direct3D = !openGL;
}

void drawChoices(TLauncherControls& controls) {
    ImGui::BeginGroup();
    ImGui::TextUnformatted("Graphic Mode");
    // This form of RadioButton only reports the click, so the flag is changed here and the mark
    // moves with the next frame.
    if (ImGui::RadioButton("OpenGL", controls.openGL)) selectRenderer(controls, true);
    if (ImGui::RadioButton("Direct3D", controls.direct3D)) selectRenderer(controls, false);
    ImGui::Spacing();
    if (ImGui::RadioButton("Fullscreen", !controls.windowed)) controls.windowed = false;
    if (ImGui::RadioButton("Windowed", controls.windowed)) controls.windowed = true;
    ImGui::Spacing();
    ImGui::Checkbox("Play Intro", &controls.playIntro);
    ImGui::Checkbox("write LogFile", &controls.writeLogFile);
    ImGui::EndGroup();
}

// A selectable line that shows text whole: as an ImGui label, "##" in a game's name would
// hide the rest of it.
bool selectableLine(int index, const std::string& text, bool selected) {
    // The lines share one label, so the index is what keeps their ImGui IDs apart.
    ImGui::PushID(index);
    const float left = ImGui::GetCursorPosX();
    const bool clicked = ImGui::Selectable("##line", selected);
    // Returns to the left edge of the row, so that the text lies over the selectable instead of
    // after it.
    ImGui::SameLine(left);
    ImGui::TextUnformatted(displayText(text).c_str());
    ImGui::PopID();
    return clicked;
}

// Answers the index of a line clicked other than the selected one, else -1.
int drawList(const char* id, const std::vector<std::string>& lines, int selected, float height) {
    int clicked = -1;
    // EndListBox may only follow a BeginListBox that returned true; a list that is clipped away
    // answers -1.
    if (!ImGui::BeginListBox(id, ImVec2(-1.0f, height))) return clicked;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (selectableLine(i, lines[static_cast<std::size_t>(i)], i == selected) && i != selected) clicked = i;
    }
    ImGui::EndListBox();
    return clicked;
}

void drawLanguages(TLauncherControls& controls) {
    const int selected = controls.languageSelection;
    // A selection of -1 or past the end shows an empty preview instead of indexing the vector.
    const bool valid = selected >= 0 && selected < static_cast<int>(controls.languages.size());
    const std::string shown = valid ? displayText(controls.languages[static_cast<std::size_t>(selected)]) : "";
    ImGui::TextUnformatted("Available Languages");
    ImGui::SetNextItemWidth(-1.0f);
    if (!ImGui::BeginCombo("##languages", shown.c_str())) return;
    for (int i = 0; i < static_cast<int>(controls.languages.size()); ++i) {
        if (selectableLine(i, controls.languages[static_cast<std::size_t>(i)], i == selected))
            controls.languageSelection = i;
    }
    ImGui::EndCombo();
}

TDialogAction drawButtons() {
    TDialogAction action = TDialogAction::None;
    if (ImGui::Button("Play")) action = TDialogAction::Play;
    ImGui::SameLine();
    if (ImGui::Button("Info")) action = TDialogAction::Info;
    ImGui::SameLine();
    if (ImGui::Button("Exit")) action = TDialogAction::Exit;
    return action;
}

}  // namespace

TDialogClick drawLauncherPanel(TLauncherControls& controls) {
    TDialogClick click;
    beginWholeWindow("launcher");
    drawChoices(controls);
    ImGui::SameLine(0.0f, kColumnGap);
    ImGui::BeginGroup();
    ImGui::TextUnformatted("Korvantine Games");
    // The selection in controls is only read here; a new index reaches the caller through click.
    click.index = drawList("##games", controls.games, controls.gameSelection, kGameListHeight);
    if (click.index >= 0) click.action = TDialogAction::SelectGame;
    drawLanguages(controls);
    ImGui::EndGroup();
    ImGui::Separator();
    const TDialogAction button = drawButtons();
    // A button takes precedence over a game line clicked in the same frame.
    if (button != TDialogAction::None) click.action = button;
    ImGui::End();
    return click;
}

bool drawDescriptionPanel(const std::vector<std::string>& lines) {
    beginWholeWindow("description");
    // Room kept below the list for the button: with a frame height of 19 and a spacing of 4 it is
    // 19 + 4 + 4 = 27 pixels.
    const float buttonRow = ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
    // With -1 no line is marked, and clicks on lines are dropped.
    drawList("##description", lines, -1, ImGui::GetContentRegionAvail().y - buttonRow);
    const bool close = ImGui::Button("Close");
    ImGui::End();
    return close;
}
