#pragma once

#include <string>

#include "store/DataRef.h"
#include "tools/DemoHero.h"

// The demo's places and what happens in them: the garden, wider than the window, with the
// key, the well and its spray of water; the hall with the locked chest, whose opening plays
// the movie in a cutscene; the save menu with its slots; the keys that open the menu and
// turn text pages; and the start action. The hero starts at the stone in the garden.
void addDemoScenes(TDataRef& root, const std::string& directory, const TDemoHero& hero);
