#pragma once

// The game vocabulary: appends the names with ids 50 to 493 to the process-wide XML name
// table, after the store's own names 1 to 49. The ids are the file format: numeric-mode files
// carry them, names-mode files carry the names (XmlIds.h names each id).

// First game id and last one ("KorvantineAdventureMax", never stored in any file).
constexpr int kFirstGameNameId = 50;
constexpr int kLastGameNameId = 493;

// Registers the game vocabulary. Safe to call any number of times: only the first completed
// call registers anything. Every game data store calls it before it adds its tables.
void createXmlNames();
