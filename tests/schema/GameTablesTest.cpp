/*
 * Compares the table and field definitions of the game schema with golden lists kept in two text
 * files, and with counts and boundaries written out here. The definitions are asked whether they
 * are stored in a file of a given version and kind, and the answer is checked against a small
 * independent model of the same rule. A change to the schema therefore has to be made in the
 * golden lists and in the fixed numbers too. XML names must be created before ids can be turned
 * into names, which the fixture does for each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/File.h"
#include "schema/GoldenList.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/XmlNames.h"
#include "schema/tables/GameTables.h"
#include "store/XmlFile.h"

namespace {

constexpr int kCurrentVersion = 42;

// A file that is neither read nor written, with the version and kind the tests ask about.
class TVersionedFile : public TFile {
public:
    // Setting version and kind is enough for isStoredIn, so the tests can ask about any version
    // without writing a file.
    TVersionedFile(int version, bool saveGame) {
        SetVersions(version, kCurrentVersion);
        SetSaveGame(saveGame);
    }
};

// The golden row of a table: index, table name id and name, record id and name, kind, first
// game version, end version, new-record hook, delete veto, order group field.
struct TGoldenTable {
    int index, nameId;
    std::string name;
    int recordId;
    std::string record;
    int kind, from, until, orderGroup;
};

// The golden row of a field: record, position, id, name, type, kind, game range, target, default.
struct TGoldenField {
    int position, id;
    std::string name;
    int type, kind, from, until, target;
    bool hasDefault;
};

// Columns 8 and 9, the new-record hook and the delete veto, are skipped: the row goes from r[7]
// straight to r[10].
std::vector<TGoldenTable> goldenTables() {
    std::vector<TGoldenTable> tables;
    for (const auto& r : readGoldenList("tables.tsv"))
        tables.push_back({goldenInt(r[0]), goldenInt(r[1]), r[2], goldenInt(r[3]), r[4], goldenInt(r[5]),
                          goldenInt(r[6]), goldenInt(r[7]), goldenInt(r[10])});
    return tables;
}

// Rows are grouped by record name and keep their order in the list, which is why a row's index can
// be checked against its position later.
std::map<std::string, std::vector<TGoldenField>> goldenFields() {
    std::map<std::string, std::vector<TGoldenField>> fields;
    for (const auto& r : readGoldenList("fields.tsv"))
        fields[r[0]].push_back({goldenInt(r[1]), goldenInt(r[2]), r[3], goldenInt(r[4]), goldenInt(r[5]),
                                goldenInt(r[6]), goldenInt(r[7]), goldenInt(r[8]), r[9] == "1"});
    return fields;
}

// The root has a definition of its own and isn't among gameTables, so it is answered first. An
// unknown index is reported as a failure, and the root definition is returned only so that the
// reference stays valid.
const TTableDef& definitionOf(int index) {
    if (index == TableIndex::Root) return gameRootDef();
    for (const TGameTable& table : gameTables())
        if (table.definition().getTableIndex() == index) return table.definition();
    ADD_FAILURE() << "no table " << index;
    return gameRootDef();
}

int nameIdOf(int index) {
    for (const TGameTable& table : gameTables())
        if (table.definition().getTableIndex() == index) return table.nameId;
    return -1;
}

// The first version is included and the end version is not; -1 means no end. A range from 23 until
// 24 holds for version 23 alone.
bool inRange(int version, int from, int until) {
    return from <= version && (version < until || until == -1);
}

// Kind 1 is left out of game files and kind 0 out of save files, so another kind can be in both. A
// field with a default is stored in neither. Only game files look at the version range.
bool expectStoredInGame(int kind, int from, int until, bool hasDefault, int version) {
    return !hasDefault && kind != 1 && inRange(version, from, until);
}

bool expectStoredInSave(int kind, bool hasDefault) {
    return !hasDefault && kind != 0;
}

class GameTablesTest : public ::testing::Test {
protected:
    // Runs before each test, since the tests below turn ids into names with TXmlFile::nameOfId.
    void SetUp() override { createXmlNames(); }
};

TEST_F(GameTablesTest, TablesMatchTheGoldenList) {
    const auto golden = goldenTables();
    // 27 tables and the root.
    ASSERT_EQ(golden.size(), 28u);
    for (const TGoldenTable& row : golden) {
        SCOPED_TRACE(row.record);
        const TTableDef& definition = definitionOf(row.index);
        EXPECT_EQ(definition.getTableIndex(), row.index);
        EXPECT_EQ(definition.getRecordNameId(), row.recordId);
        EXPECT_EQ(TXmlFile::nameOfId(row.recordId), row.record);
        EXPECT_EQ(static_cast<int>(definition.getFileKind()), row.kind);
        EXPECT_EQ(definition.getOrderGroupFieldId(), row.orderGroup);
        // nameIdOf searches gameTables only and would give -1 for the root.
        if (row.index != TableIndex::Root) {
            EXPECT_EQ(nameIdOf(row.index), row.nameId);
            EXPECT_EQ(TXmlFile::nameOfId(row.nameId), row.name);
        }
        // The loop goes one version past the current one. At 43, a range that ends there and a
        // range without an end give different answers.
        for (int version = 0; version <= kCurrentVersion + 1; ++version)
            EXPECT_EQ(definition.isStoredIn(TVersionedFile(version, false)),
                      expectStoredInGame(row.kind, row.from, row.until, false, version))
                << "version " << version;
        // Save files are asked about at the current version only, as the model has no range for
        // them. A table has no default, hence the fixed false.
        EXPECT_EQ(definition.isStoredIn(TVersionedFile(kCurrentVersion, true)),
                  expectStoredInSave(row.kind, false));
    }
}

TEST_F(GameTablesTest, FieldsMatchTheGoldenList) {
    const auto golden = goldenFields();
    size_t total = 0;
    for (const TGoldenTable& table : goldenTables()) {
        SCOPED_TRACE(table.record);
        const std::vector<TFieldDef>& fields = definitionOf(table.index).fields();
        const auto found = golden.find(table.record);
        // A table without rows in the field list is expected to have no fields at all, as is the
        // case for table 18 in the counts below.
        const size_t expected = found == golden.end() ? 0 : found->second.size();
        // Has to be an ASSERT: the loop below uses one index for both lists and would run past the
        // end of the shorter one.
        ASSERT_EQ(fields.size(), expected);
        total += expected;
        for (size_t i = 0; i < expected; ++i) {
            const TGoldenField& row = found->second[i];
            const TFieldDef& field = fields[i];
            SCOPED_TRACE(row.name);
            EXPECT_EQ(row.position, static_cast<int>(i));
            EXPECT_EQ(field.getNameId(), row.id);
            EXPECT_EQ(TXmlFile::nameOfId(row.id), row.name);
            EXPECT_EQ(field.getType(), row.type);
            EXPECT_EQ(static_cast<int>(field.getFileKind()), row.kind);
            EXPECT_EQ(field.getTargetTable(), row.target);
            EXPECT_EQ(field.hasDefault(), row.hasDefault);
            for (int version = 0; version <= kCurrentVersion + 1; ++version)
                EXPECT_EQ(field.isStoredIn(TVersionedFile(version, false)),
                          expectStoredInGame(row.kind, row.from, row.until, row.hasDefault, version))
                    << "version " << version;
            EXPECT_EQ(field.isStoredIn(TVersionedFile(kCurrentVersion, true)),
                      expectStoredInSave(row.kind, row.hasDefault));
        }
    }
    // Only rows whose record belongs to a known table are added up, so rows that are lost or filed
    // under another record name make the sum fall short of 384.
    EXPECT_EQ(total, 384u);
}

// Counts through isStoredIn, so defaults, kinds and version ranges are all taken into account.
int storedFields(const TTableDef& definition, const TFile& file) {
    int count = 0;
    for (const TFieldDef& field : definition.fields()) count += field.isStoredIn(file) ? 1 : 0;
    return count;
}

// Fields per record: all, stored in a version-42 game file, stored in a save file.
TEST_F(GameTablesTest, FieldCountsPerTable) {
    struct TCounts {
        int index, all, game, save;
    };
    // Index -1 is the root. It has 68 fields, of which 35 go into a game file and 21 into a save
    // file, so at least 12 are in neither. The last three tables are the reverse of most others:
    // nothing in the game file, everything in the save file.
    const TCounts counts[] = {
        {-1, 68, 35, 21}, {0, 48, 24, 24}, {1, 17, 15, 0}, {2, 18, 11, 0},  {3, 6, 5, 0},   {4, 26, 20, 0},
        {5, 3, 3, 0},     {6, 31, 18, 0},  {7, 4, 4, 0},   {8, 6, 6, 0},    {9, 18, 16, 0}, {10, 8, 8, 1},
        {11, 1, 1, 0},    {12, 11, 10, 0}, {13, 2, 1, 0},  {14, 7, 1, 0},   {15, 5, 3, 0},  {16, 1, 1, 0},
        {17, 6, 6, 1},    {18, 0, 0, 0},   {19, 3, 3, 0},  {20, 5, 4, 1},   {21, 6, 4, 0},  {22, 51, 51, 0},
        {23, 4, 4, 0},    {24, 11, 0, 11}, {25, 6, 0, 6},  {26, 12, 0, 12},
    };
    int game = 0;
    int save = 0;
    for (const TCounts& row : counts) {
        SCOPED_TRACE(row.index);
        const TTableDef& definition = definitionOf(row.index);
        EXPECT_EQ(static_cast<int>(definition.fields().size()), row.all);
        EXPECT_EQ(storedFields(definition, TVersionedFile(kCurrentVersion, false)), row.game);
        EXPECT_EQ(storedFields(definition, TVersionedFile(kCurrentVersion, true)), row.save);
        game += row.game;
        save += row.save;
    }
    // The sums of the two columns above. A field added to one table has to be counted in its row
    // and here.
    EXPECT_EQ(game, 254);
    EXPECT_EQ(save, 77);
}

// The whole sequence is compared, not only the first entry, so a table that is added or moved must
// be placed here too. Turning the ids into names makes a mismatch readable.
TEST_F(GameTablesTest, StoreOrderPutsLoadingsFirst) {
    std::vector<std::string> names;
    for (const TGameTable& table : gameTables()) names.push_back(TXmlFile::nameOfId(table.nameId));
    const std::vector<std::string> expected = {
        "Loadings",  "Persons",     "Bags",          "Buttons",     "Fonts",      "Screens",
        "Points",    "Objects",     "Actions",       "ActionParts", "Animations", "Conditions",
        "Dialogs",   "DialogParts", "Sprites",       "Texts",       "Cursors",    "CommentSets",
        "Outfits",   "Languages",   "TextLanguages", "Values",      "Particles",  "ParticleContainers",
        "TextsSave", "ActionsSave", "AnimationsSave"};
    EXPECT_EQ(names, expected);
}

// Boundaries the file format depends on, each on both sides.
TEST_F(GameTablesTest, VersionBoundariesOfSingleFields) {
    struct TCase {
        int index, fieldId, version;
        bool stored;
    };
    // Some ranges are a single version long: ObjectAlwaysInFront is stored at 23 but not at 22 or
    // 24, and PersonSpeed only at 22 among 21, 22 and 23. GameDialogScrollUp is still stored at 37
    // and no longer at 41.
    const TCase cases[] = {
        {TableIndex::Root, XmlId::FixtureScreen, 25, true},
        {TableIndex::Root, XmlId::FixtureScreen, 26, false},
        {TableIndex::Root, XmlId::GameFixtures, 25, false},
        {TableIndex::Root, XmlId::GameFixtures, 26, true},
        {TableIndex::Root, XmlId::GameHoldTime, 36, false},
        {TableIndex::Root, XmlId::GameHoldTime, 37, true},
        {TableIndex::Root, XmlId::GameDialogScrollUp, 37, true},
        {TableIndex::Root, XmlId::GameDialogScrollUp, 41, false},
        {TableIndex::Objects, XmlId::ObjectAlwaysInFront, 22, false},
        {TableIndex::Objects, XmlId::ObjectAlwaysInFront, 23, true},
        {TableIndex::Objects, XmlId::ObjectAlwaysInFront, 24, false},
        {TableIndex::Objects, XmlId::SObjectArea, 30, false},
        {TableIndex::Persons, XmlId::PersonSpeed, 21, false},
        {TableIndex::Persons, XmlId::PersonSpeed, 22, true},
        {TableIndex::Persons, XmlId::PersonSpeed, 23, false},
        {TableIndex::Buttons, XmlId::ButtonSpriteActive, 24, true},
        {TableIndex::Buttons, XmlId::ButtonSpriteActive, 25, false},
        {TableIndex::Loadings, XmlId::LoadingStatusBar, 35, true},
        {TableIndex::Loadings, XmlId::LoadingStatusSpriteLink, 35, false},
        {TableIndex::Loadings, XmlId::LoadingStatusSpriteLink, 36, true},
    };
    for (const TCase& c : cases) {
        // Without this flag, a field missing from its table would run no check and the case would
        // pass.
        bool found = false;
        for (const TFieldDef& field : definitionOf(c.index).fields()) {
            if (field.getNameId() != c.fieldId) continue;
            found = true;
            EXPECT_EQ(field.isStoredIn(TVersionedFile(c.version, false)), c.stored)
                << TXmlFile::nameOfId(c.fieldId) << " at " << c.version;
        }
        EXPECT_TRUE(found) << c.fieldId;
    }
}

}  // namespace
