/*
 * Checks how values built from field definitions share pooled definitions, judged by the address
 * that getDefinition returns and by the pool's entry count. The tests cover equal definitions, a
 * default that is not equal to itself, and defaults that compare equal although their text
 * differs.
 */
#include <gtest/gtest.h>

#include <limits>

#include "files/FilePath.h"
#include "store/Data.h"
#include "store/DataType.h"
#include "store/FieldDef.h"
#include "store/FieldDefPool.h"

namespace {

TEST(FieldDefPoolTest, ValuesOfEqualDefinitionsShareOne) {
    const TData first(TFieldDef(64, kDataInt, 3, 20));
    const TData second(TFieldDef(64, kDataInt, 3, 20));
    const TData other(TFieldDef(64, kDataInt, 3, 21));
    // Addresses are compared, not contents, so two equal but separate definitions would fail here.
    EXPECT_EQ(&first.getDefinition(), &second.getDefinition());
    EXPECT_NE(&first.getDefinition(), &other.getDefinition());
}

TEST(FieldDefPoolTest, ADefaultThatIsNotEqualToItselfAddsOneEntry) {
    // A NaN default never compares equal; copies of its definition still share one entry.
    const TFieldDef field(61, kDataFloat, TData(std::numeric_limits<float>::quiet_NaN()), 1, -1);
    const TData first(field);
    // Counted after the first value exists, so its entry is already included and the loop must add
    // none.
    const size_t entries = TFieldDefPool::size();
    for (int i = 0; i < 100; ++i) {
        const TFieldDef copy(field);
        const TData value(copy);
        EXPECT_EQ(&value.getDefinition(), &first.getDefinition());
    }
    EXPECT_EQ(TFieldDefPool::size(), entries);
}

TEST(FieldDefPoolTest, DefaultsThatOnlyCompareEqualStayApart) {
    // Paths compare without letter case; each definition keeps its own default.
    const TData upper(TFieldDef(63, kDataPath, TData(TFilePath("Door.png")), 1, -1));
    const TData lower(TFieldDef(63, kDataPath, TData(TFilePath("door.png")), 1, -1));
    ASSERT_NE(upper.getDefinition().getDefault(), nullptr);
    ASSERT_NE(lower.getDefinition().getDefault(), nullptr);
    EXPECT_EQ(upper.getDefinition().getDefault()->c_type<TFilePath>().getName(), "Door");
    EXPECT_EQ(lower.getDefinition().getDefault()->c_type<TFilePath>().getName(), "door");
}

}  // namespace
