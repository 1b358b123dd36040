#pragma once

#include <string>
#include <vector>

#include "base/Rect.h"

// A bitmap font of the demo, drawn from 5 x 7 dot patterns: capitals, digits and a few
// signs; the small letters share the capitals' patterns. Every letter has the same cell.
struct TDemoFontSheet {
    std::string alphabet;
    std::vector<TRect> letters;  // one per character of alphabet, in the sheet picture
    TRect sheet;                 // the whole picture
};

TDemoFontSheet demoFontSheet();

// The demo's two fonts: white for texts, gold for the dialog choice under the mouse.
enum class TDemoFontId { Text, Choice };
constexpr int kDemoFontCount = static_cast<int>(TDemoFontId::Choice) + 1;

// Where a font's sheet lies, relative to the game's directory.
const char* demoFontPath(TDemoFontId id);

// Draws both sheets under directory. False, with the writer's log line, when one cannot be
// written.
bool writeDemoFonts(const std::string& directory);
