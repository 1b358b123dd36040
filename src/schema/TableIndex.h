#pragma once

// The table indexes of the game schema: the numbers that object ids and table lookups use.
// They are part of the file format ("tableId" attributes), so they never change.
namespace TableIndex {
constexpr int Root = -1;
constexpr int Persons = 0;
constexpr int Bags = 1;
constexpr int Buttons = 2;
constexpr int Fonts = 3;
constexpr int Screens = 4;
constexpr int Points = 5;
constexpr int Objects = 6;
constexpr int Actions = 7;
constexpr int ActionParts = 8;
constexpr int Animations = 9;
constexpr int Conditions = 10;
constexpr int Dialogs = 11;
constexpr int DialogParts = 12;
constexpr int Sprites = 13;
constexpr int Texts = 14;
constexpr int Cursors = 15;
constexpr int CommentSets = 16;
constexpr int Outfits = 17;
constexpr int Languages = 18;
constexpr int TextLanguages = 19;
constexpr int Values = 20;
constexpr int Loadings = 21;
constexpr int Particles = 22;
constexpr int ParticleContainers = 23;
constexpr int TextsSave = 24;
constexpr int ActionsSave = 25;
constexpr int AnimationsSave = 26;
constexpr int Count = 27;
}  // namespace TableIndex
