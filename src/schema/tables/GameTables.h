#pragma once

#include <vector>

#include "store/TableDef.h"

// The definitions of the game schema: the root record and the 27 tables. Each is built on
// first use and lives until the process ends; every store copies them as the prototypes of
// its tables. New-record defaults are set by the tables' new-record hooks, never as field
// defaults (a field with a default value is never read from or written to a file).
const TTableDef& gameRootDef();

const TTableDef& screensDef();
const TTableDef& pointsDef();
const TTableDef& objectsDef();
const TTableDef& spritesDef();

const TTableDef& actionsDef();
const TTableDef& actionPartsDef();
const TTableDef& conditionsDef();
const TTableDef& valuesDef();
const TTableDef& commentSetsDef();

const TTableDef& personsDef();
const TTableDef& outfitsDef();
const TTableDef& animationsDef();

const TTableDef& bagsDef();
const TTableDef& buttonsDef();
const TTableDef& cursorsDef();
const TTableDef& fontsDef();
const TTableDef& dialogsDef();
const TTableDef& dialogPartsDef();
const TTableDef& loadingsDef();

const TTableDef& textsDef();
const TTableDef& textLanguagesDef();
const TTableDef& languagesDef();
const TTableDef& particlesDef();
const TTableDef& particleContainersDef();

const TTableDef& textsSaveDef();
const TTableDef& actionsSaveDef();
const TTableDef& animationsSaveDef();

// One table of the schema: the XML name id of its element and its definition.
struct TGameTable {
    int nameId;
    const TTableDef& (*definition)();
};

// The 27 tables in store order, the order of the tables in every file: Loadings first, then
// the others by ascending table index.
const std::vector<TGameTable>& gameTables();
