#pragma once

class TActionLists;
class TDataDocument;
class TEngineContext;

// The running actions in a save game: one ActionsSave record per unfinished entry.

// Writes a record for every unfinished running, then queued, entry into the actions' document.
void storeRunningActions(TActionLists& actions);

// Replaces the actions by those the document's ActionsSave records describe; they run from
// the next tick on, and every current entry is removed then.
void restoreRunningActions(TEngineContext& engine, TDataDocument& document);
