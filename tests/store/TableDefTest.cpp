/*
 * Checks how a table definition keeps its fields, decides whether it belongs in a file, runs its
 * hooks and copies itself. Most tests start from one three-field table built afresh for each, so
 * no state passes between them. The storage test instead builds its own definitions and asks them
 * about a file that has only its versions and save flag set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/File.h"
#include "store/Data.h"
#include "store/DataRef.h"
#include "store/DataType.h"
#include "store/TableDef.h"

namespace {

TTableDef screenTable() {
    TTableDef table(79, 4, 1, -1);
    table.addField(TFieldDef(80, kDataString, 1, -1));
    table.addField(TFieldDef(81, kDataPoint, 5, -1));
    // The only field with a default value; the copy test reaches it as index 2, so the order of
    // these calls matters.
    table.addField(TFieldDef(82, kDataBool, TData(true), 1, -1));
    return table;
}

bool storedIn(const TTableDef& table, int version, bool saveGame) {
    TFile file;
    file.SetVersions(version, 42);
    file.SetSaveGame(saveGame);
    return table.isStoredIn(file);
}

TEST(TableDefTest, KeepsItsFieldsInTheOrderAdded) {
    const TTableDef table = screenTable();
    // Starts with an unrelated field, so a size of 3 rather than 4 shows that getFields replaces
    // the contents.
    std::vector<TFieldDef> fields{TFieldDef(1, kDataInt, 1, -1)};
    table.getFields(fields);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].getNameId(), 80);
    EXPECT_EQ(fields[1].getNameId(), 81);
    EXPECT_EQ(fields[2].getNameId(), 82);
    EXPECT_EQ(table.fields().size(), 3u);
    EXPECT_EQ(table.getRecordNameId(), 79);
    EXPECT_EQ(table.getTableIndex(), 4);
    EXPECT_EQ(table.getOrderGroupFieldId(), -1);
}

TEST(TableDefTest, FieldTypeOfAnAbsentFieldIsTheBoolCode) {
    const TTableDef table = screenTable();
    EXPECT_EQ(table.getFieldType(81), kDataPoint);
    EXPECT_EQ(table.getFieldType(80), kDataString);
    // The result equals that of the real bool field 82, so the type alone can't tell a caller that
    // a field exists.
    EXPECT_EQ(table.getFieldType(99), kDataBool);
}

TEST(TableDefTest, StoredByItsKindAndTheRangeOfThatKind) {
    const TTableDef both(79, 4, 23, -1);
    EXPECT_EQ(both.getFileKind(), TFileKind::Both);
    EXPECT_TRUE(storedIn(both, 23, false));
    EXPECT_FALSE(storedIn(both, 22, false));
    EXPECT_TRUE(storedIn(both, 1, true)) << "every save version";

    // Version 42 lies inside the game range starting at 1, yet the kind refuses it; for saves the
    // range starts at 30, so 29 fails.
    const TTableDef saves(90, 24, TFileKind::Save, 1, -1, 30, -1);
    EXPECT_FALSE(saves.isKindFor(false));
    EXPECT_TRUE(saves.isKindFor(true));
    EXPECT_FALSE(storedIn(saves, 42, false));
    EXPECT_FALSE(storedIn(saves, 29, true));
    EXPECT_TRUE(storedIn(saves, 30, true));
}

TEST(TableDefTest, CallsItsHooksOnlyWhenSet) {
    TTableDef table = screenTable();
    TDataRef record;
    std::string message;
    table.callNewRecordCallback(record);
    EXPECT_FALSE(table.callDeleteVetoCallback(record, message));

    int created = 0;
    table.setNewRecordCallback([&created](TDataRef&) { ++created; });
    table.setDeleteVetoCallback([](TDataRef&, std::string& text) {
        text = "in use";
        return true;
    });
    table.setOrderGroupField(82);
    // Copied after the hooks and order group are set, so the copy must carry them; created is
    // captured by reference and counts calls made through it.
    const TTableDef copy = table;
    copy.callNewRecordCallback(record);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(copy.callDeleteVetoCallback(record, message));
    EXPECT_EQ(message, "in use");
    EXPECT_EQ(copy.getOrderGroupFieldId(), 82);
}

TEST(TableDefTest, ACopyOwnsItsDefaultValues) {
    const TTableDef original = screenTable();
    {
        auto copy = std::make_unique<TTableDef>(original);
        TTableDef assigned(1, 0, 1, -1);
        assigned = *copy;
        // Destroys the source of the assignment first, so a default merely shared with it would
        // dangle in the next check.
        copy.reset();
        EXPECT_TRUE(assigned.fields()[2].getDefault()->c_type<bool>());
    }
    ASSERT_TRUE(original.fields()[2].hasDefault());
    EXPECT_TRUE(original.fields()[2].getDefault()->c_type<bool>());
}

}  // namespace
