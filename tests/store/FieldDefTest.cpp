/*
 * Checks how a field definition fills in what its constructors leave out, and how it decides
 * whether a file holds the field. The second question goes through storedIn, which builds a
 * throwaway file with a given version, role and direction and hands it to isStoredIn. The cases
 * combine file kind, version range, save range and default value. The last test covers the
 * ownership of default values in copies.
 */
#include <gtest/gtest.h>

#include <memory>

#include "files/File.h"
#include "store/Data.h"
#include "store/DataType.h"
#include "store/FieldDef.h"
#include "support/TempDir.h"

namespace {

// A file being read at the given version (or written when writing is set), of a game or save.
class TFileAt {
public:
    TFileAt(int version, bool saveGame, bool writing = false) {
        if (writing) file_.Create(dir_.file("out.dat"));
        file_.SetVersions(version, 42);
        file_.SetSaveGame(saveGame);
    }
    const TFile& file() const { return file_; }

private:
    // Members are destroyed in reverse order, so file_ goes first and the directory it may have
    // been created in outlives it.
    TTempDir dir_;
    TFile file_;
};

bool storedIn(const TFieldDef& field, int version, bool saveGame, bool writing = false) {
    // The temporary TFileAt lives until the end of the full expression, so the reference from
    // file() stays valid during the call.
    return field.isStoredIn(TFileAt(version, saveGame, writing).file());
}

TEST(FieldDefTest, ConstructorsFillTheFieldsNotNamed) {
    const TFieldDef link(60, kDataLink, 3, 1, -1);
    EXPECT_EQ(link.getNameId(), 60);
    EXPECT_EQ(link.getType(), kDataLink);
    EXPECT_EQ(link.getTargetTable(), 3);
    EXPECT_EQ(link.getFileKind(), TFileKind::Game);
    EXPECT_FALSE(link.hasDefault());
    EXPECT_EQ(link.getDefault(), nullptr);

    const TFieldDef plain(61, kDataInt, 5, 20);
    EXPECT_EQ(plain.getTargetTable(), TFieldDef::kNoTarget);
    EXPECT_EQ(plain.getFileKind(), TFileKind::Game);

    const TFieldDef saved(62, kDataInt, TFileKind::Save, 5, 20);
    EXPECT_EQ(saved.getFileKind(), TFileKind::Save);
    EXPECT_EQ(saved.getTargetTable(), TFieldDef::kNoTarget);

    const TFieldDef withDefault(63, kDataBool, TData(true), 1, -1);
    ASSERT_TRUE(withDefault.hasDefault());
    EXPECT_TRUE(withDefault.getDefault()->c_type<bool>());
    EXPECT_EQ(withDefault.getFileKind(), TFileKind::Game);

    const TFieldDef full(64, kDataInt, TData(7), TFileKind::Both, 2, 30, 4, 9);
    EXPECT_EQ(full.getFileKind(), TFileKind::Both);
    EXPECT_EQ(full.getDefault()->c_type<int32_t>(), 7);
}

TEST(FieldDefTest, KindTestFollowsTheFileKind) {
    struct TCase {
        TFileKind kind;
        bool game, save;
    };
    for (const TCase& c : {TCase{TFileKind::Game, true, false}, TCase{TFileKind::Save, false, true},
                           TCase{TFileKind::Both, true, true}}) {
        const TFieldDef field(60, kDataInt, c.kind, 1, -1);
        EXPECT_EQ(field.isKindFor(false), c.game);
        EXPECT_EQ(field.isKindFor(true), c.save);
        EXPECT_EQ(storedIn(field, 42, false), c.game);
        EXPECT_EQ(storedIn(field, 42, true), c.save);
    }
}

TEST(FieldDefTest, StoredOnlyInFilesOfItsVersionRange) {
    const TFieldDef field(60, kDataInt, 23, 41);
    struct TCase {
        int version;
        bool stored;
    };
    // The range 23 to 41 includes its start and excludes its end: 40 is stored, 41 is not.
    for (const TCase& c : {TCase{22, false}, TCase{23, true}, TCase{40, true}, TCase{41, false}}) {
        EXPECT_EQ(storedIn(field, c.version, false), c.stored) << c.version;
    }
    // Writing always uses the current version.
    EXPECT_TRUE(storedIn(TFieldDef(60, kDataInt, 23, -1), 10, false, true));
    // The 10 given to the file lies inside 1 to 41, yet the field is not written, because that
    // number is not used for writing.
    EXPECT_FALSE(storedIn(TFieldDef(60, kDataInt, 1, 41), 10, false, true));
}

TEST(FieldDefTest, SaveOnlyFieldsWithoutSaveRangeAreStoredInEverySave) {
    const TFieldDef field(60, kDataInt, TFileKind::Save, 30, 35);
    // None of these versions but 30 to 34 would fit the field's range; a save-only field without a
    // save range ignores it.
    for (int version : {1, 29, 35, 42, 100}) {
        EXPECT_TRUE(storedIn(field, version, true)) << version;
    }
    const TFieldDef ranged(60, kDataInt, TData(1), TFileKind::Save, 1, -1, 10, 20);
    EXPECT_FALSE(storedIn(ranged, 15, true)) << "a default value keeps it out of every file";
}

TEST(FieldDefTest, AFieldWithADefaultIsNeverStored) {
    const TFieldDef field(60, kDataBool, TData(true), TFileKind::Both, 1, -1, -1, -1);
    for (int version : {1, 23, 42}) {
        for (bool saveGame : {false, true}) {
            EXPECT_FALSE(storedIn(field, version, saveGame));
            EXPECT_FALSE(storedIn(field, version, saveGame, true));
        }
    }
}

TEST(FieldDefTest, CopiesOwnTheirDefaultValues) {
    auto original = std::make_unique<TFieldDef>(60, kDataString, TData(std::string("abc")), 1, -1);
    TFieldDef copy(*original);
    TFieldDef assigned(61, kDataInt, TData(5), 1, -1);
    assigned = *original;
    // Self-assignment through a reference: an assignment that freed its own default before copying
    // would lose the string.
    const TFieldDef& self = assigned;
    assigned = self;
    // With the source gone, a copy that merely pointed at its default would dangle in the checks
    // below.
    original.reset();
    EXPECT_EQ(copy.getDefault()->c_type<std::string>(), "abc");
    EXPECT_EQ(assigned.getNameId(), 60);
    EXPECT_EQ(assigned.getDefault()->c_type<std::string>(), "abc");

    // Assigning a definition without a default must also drop the one held before.
    assigned = TFieldDef(62, kDataInt, 1, -1);
    EXPECT_FALSE(assigned.hasDefault());
}

}  // namespace
