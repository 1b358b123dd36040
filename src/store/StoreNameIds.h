#pragma once

// Ids of the store's own vocabulary in the XML name table, as the object store uses them.
constexpr int kNameIdName = 12;
constexpr int kNameIdId = 13;
constexpr int kNameIdOrder = 14;
constexpr int kNameIdLink = 15;
constexpr int kNameIdVersion = 17;
constexpr int kNameIdNewId = 18;
constexpr int kNameIdTableId = 19;
constexpr int kNameIdParentLink = 21;
constexpr int kNameIdSaveGame = 33;
constexpr int kNameIdSavedObject = 35;
// The root element of game files ("KorvantineAdventure", the first name of the game schema).
constexpr int kNameIdGameRoot = 50;
