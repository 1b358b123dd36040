/*
 * Checks TData, a value that carries a field definition and whose type code fixes which C++ type
 * it holds. The tests follow such a value through construction, typed access with c_type and
 * v_type, assignment, copying, moving, comparison and reset. Typed access with the wrong type does
 * not fail but logs and yields a default, so many checks look at the log as well as at the value.
 * Link lists and owned links have copying rules of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/Data.h"
#include "store/DataType.h"
#include "support/LogCapture.h"

namespace {

// The text must match the log byte for byte, so the accent is written as the single byte B4. The
// escape ends there because the following t is not a hexadecimal digit.
constexpr const char* kLinkListRefusal = "Don\xB4t use operator= with t_links!\n";

// Builds a value from a definition without a default. The field id 60 is arbitrary but differs
// from the -1 of anonymous values, so tests can tell whose definition a value carries.
TData dataOf(int32_t type, int32_t nameId = 60) {
    return TData(TFieldDef(nameId, type, 1, -1));
}

TEST(DataTest, StartsWithTheDefaultOfItsTypeCode) {
    struct TCase {
        int32_t type;
        // A function per case, because the type asked for is a template argument and cannot be
        // picked from the type code at run time.
        std::function<bool(const TData&)> isDefault;
    };
    const TCase cases[] = {
        {kDataBool, [](const TData& d) { return d.c_type<bool>() == false; }},
        {kDataInt, [](const TData& d) { return d.c_type<int32_t>() == -1; }},
        {kDataString, [](const TData& d) { return d.c_type<std::string>().empty(); }},
        {kDataPath, [](const TData& d) { return d.c_type<TFilePath>().isEmpty(); }},
        {kDataFloat, [](const TData& d) { return d.c_type<float>() == -1.0f; }},
        {kDataRectList, [](const TData& d) { return d.c_type<TRectList>().empty(); }},
        {kDataMotivList, [](const TData& d) { return d.c_type<TMotivList>().empty(); }},
        {kDataSpriteList, [](const TData& d) { return d.c_type<TSpriteList>().empty(); }},
        {kDataPointList, [](const TData& d) { return d.c_type<TPointList>().empty(); }},
        {kDataStringList, [](const TData& d) { return d.c_type<TStringList>().empty(); }},
        {kDataIntList, [](const TData& d) { return d.c_type<TIntList>().empty(); }},
        {kDataPathList, [](const TData& d) { return d.c_type<TPathList>().empty(); }},
        {kDataFloatList, [](const TData& d) { return d.c_type<TFloatList>().empty(); }},
        {kDataPoint,
         [](const TData& d) {
             return pointEquals(d.c_type<TPoint>(), TPoint{-1, -1});
         }},
        {kDataRect,
         [](const TData& d) {
             return rectEquals(d.c_type<TRect>(), TRect{-1, -1, -1, -1});
         }},
        {kDataMotiv, [](const TData& d) { return d.c_type<TMotiv>() == TMotiv(); }},
        {kDataSprite, [](const TData& d) { return d.c_type<TSpriteDef>() == TSpriteDef(); }},
        {kDataLink,
         [](const TData& d) {
             return d.c_type<t_link>().getRef().isNull() && !d.c_type<t_link>().isOwned();
         }},
        {kDataLinkList, [](const TData& d) { return d.c_type<t_links>().count() == 0; }},
    };
    TLogCapture log;
    for (const TCase& c : cases) {
        const TData data = dataOf(c.type);
        EXPECT_TRUE(data.hasValue()) << c.type;
        EXPECT_EQ(data.getType(), c.type);
        EXPECT_EQ(data.getFieldId(), 60);
        EXPECT_TRUE(c.isDefault(data)) << c.type;
    }
    // The empty log is an essential part of the test: access with a wrong type would also answer a
    // default and could pass the checks above, but it would log.
    EXPECT_EQ(log.text(), "");
}

TEST(DataTest, IgnoresTheDefinitionsDefaultValue) {
    // The definition says 7, yet the value starts at the type's own -1. Whoever wants the
    // definition's default has to apply it separately.
    const TData data(TFieldDef(60, kDataInt, TData(7), 1, -1));
    EXPECT_EQ(data.c_type<int32_t>(), -1);
    EXPECT_TRUE(data.getDefinition().hasDefault());
}

TEST(DataTest, CodesWithoutValueLogTheirTypedAccess) {
    // These codes hold no value at all, with 20 lying just past the link list code. Typed access
    // still has to return a reference to something, so reading gives the default and writing goes
    // to a scratch value that is never read back.
    for (int32_t type : {kDataNone, -1, 20, 99}) {
        TData data = dataOf(type);
        EXPECT_FALSE(data.hasValue());
        TLogCapture log;
        EXPECT_EQ(data.c_type<int32_t>(), -1);
        data.v_type<int32_t>() = 5;
        EXPECT_EQ(data.c_type<int32_t>(), -1) << "writes to the scratch value are lost";
        EXPECT_EQ(log.text(),
                  "Problem in TData::c_type\nProblem in TData::v_type\nProblem in TData::c_type\n");
        EXPECT_FALSE(data == dataOf(type)) << "value-less codes are never equal";
        // Even comparison with itself is false, so equality cannot be used to recognise a
        // value-less TData.
        EXPECT_FALSE(data == data);
    }
}

TEST(DataTest, AccessOfAnotherTypeLogsAndYieldsThatTypesDefault) {
    TData data(42);
    TLogCapture log;
    EXPECT_EQ(data.c_type<std::string>(), "");
    EXPECT_EQ(data.c_type<float>(), -1.0f);
    EXPECT_FALSE(data.c_type<bool>());
    EXPECT_TRUE(pointEquals(data.c_type<TPoint>(), TPoint{-1, -1}));
    // The write lands in a scratch value, not in data. The next access must not see "lost", or one
    // mistaken write would leak into later reads.
    data.v_type<std::string>() = "lost";
    EXPECT_EQ(data.v_type<std::string>(), "") << "a fresh scratch value each time";
    EXPECT_EQ(data.c_type<int32_t>(), 42);
    // Four reads and two writes with a wrong type make six lines. The read as int32_t matches the
    // type and adds none.
    EXPECT_EQ(log.lines().size(), 6u);
    EXPECT_TRUE(log.contains("Problem in TData::c_type\n"));
    EXPECT_TRUE(log.contains("Problem in TData::v_type\n"));
}

TEST(DataTest, ValueConstructorsCarryAnAnonymousDefinition) {
    // The entries pass through an initializer list and are copied into the vector, so the checks
    // below apply to copies, which must keep type and definition. The order has to match
    // expectedTypes, as both are walked by the same index.
    const std::vector<TData> values = {
        TData(true),
        TData(int32_t{3}),
        TData(1.5f),
        TData(std::string("s")),
        TData(TPoint{1, 2}),
        TData(TRect{1, 2, 3, 4}),
        TData(TFilePath("c:/a.png")),
        TData(TMotiv()),
        TData(TSpriteDef()),
        TData(TRectList{}),
        TData(TMotivList{}),
        TData(TSpriteList{}),
        TData(TPointList{}),
        TData(TIntList{1}),
        TData(TFloatList{1.0f}),
    };
    const int32_t expectedTypes[] = {kDataBool,      kDataInt,      kDataFloat,     kDataString,
                                     kDataPoint,     kDataRect,     kDataPath,      kDataMotiv,
                                     kDataSprite,    kDataRectList, kDataMotivList, kDataSpriteList,
                                     kDataPointList, kDataIntList,  kDataFloatList};
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].getType(), expectedTypes[i]);
        // A value built without a field has id -1, no default and no target table.
        EXPECT_EQ(values[i].getFieldId(), -1);
        EXPECT_FALSE(values[i].getDefinition().hasDefault());
        EXPECT_EQ(values[i].getDefinition().getTargetTable(), TFieldDef::kNoTarget);
        EXPECT_TRUE(values[i].hasValue());
    }
    EXPECT_EQ(TData(TIntList{1, 2}).c_type<TIntList>(), (TIntList{1, 2}));
    EXPECT_FLOAT_EQ(TData(1.5f).c_type<float>(), 1.5f);
}

TEST(DataTest, AssignsOnlyBetweenEqualTypeCodes) {
    TData number = dataOf(kDataFloat);
    // Numbers are not converted: the int 3 is ignored and the float keeps -1. Only a value with
    // the same type code is taken over, and then without its definition, so field id 60 remains.
    number = TData(int32_t{3});
    EXPECT_EQ(number.c_type<float>(), -1.0f);
    number = TData(2.5f);
    EXPECT_EQ(number.c_type<float>(), 2.5f);
    EXPECT_EQ(number.getFieldId(), 60) << "the definition stays";

    TData list = dataOf(kDataPointList);
    TPointList points{{1, 2}, kPolygonSeparator};
    list = TData(points);
    // Emptying the source shows that the assigned list has its own entries. The separator counts
    // as an entry, which makes the size 2.
    points.clear();
    EXPECT_EQ(list.c_type<TPointList>().size(), 2u);
}

TEST(DataTest, ComparesByTypeAndValue) {
    struct TCase {
        TData a, b;
        bool equal;
    };
    // The type codes are compared before the values, so 1 and 1.0 differ. Strings count letter
    // case while file paths do not.
    const TCase cases[] = {
        {TData(int32_t{1}), TData(1.0f), false},
        {TData(int32_t{1}), TData(int32_t{1}), true},
        {TData(std::string("Door")), TData(std::string("door")), false},
        {TData(TFilePath("c:/Pics/A.png")), TData(TFilePath("C:/pics/a.PNG")), true},
        {TData(TFilePath("c:/pics/a.png")), TData(TFilePath("c:/pics/b.png")), false},
        {TData(TRect{1, 2, 3, 4}), TData(TRect{1, 2, 3, 5}), false},
        {TData(TPoint{1, 2}), TData(TPoint{1, 2}), true},
        {TData(TIntList{1, 2}), TData(TIntList{1}), false},
        {TData(TIntList{1, 2}), TData(TIntList{1, 3}), false},
        {TData(TFloatList{}), TData(TFloatList{}), true},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.getType() << " " << c.b.getType();
    }

    TData paths = dataOf(kDataPathList);
    paths.v_type<TPathList>() = {TFilePath("c:/A.png")};
    TData otherPaths = dataOf(kDataPathList);
    otherPaths.v_type<TPathList>() = {TFilePath("c:/a.PNG")};
    EXPECT_TRUE(paths == otherPaths) << "list entries compare by their own rules";

    TMotiv motiv;
    motiv.setPath(TFilePath("c:/A.png"));
    TMotiv lower;
    lower.setPath(TFilePath("c:/a.png"));
    // Unlike a plain path, a picture compares its path as text, so the same file in other letter
    // case makes a different picture. This also holds inside a picture list.
    EXPECT_FALSE(TData(motiv) == TData(lower)) << "a picture's path text counts letter case";
    EXPECT_FALSE(TData(TMotivList{motiv}) == TData(TMotivList{lower}));
    EXPECT_TRUE(TData(TMotivList{motiv}) == TData(TMotivList{motiv}));
}

TEST(DataTest, RefusesToAssignLinkLists) {
    TData links = dataOf(kDataLinkList);
    const TData other = dataOf(kDataLinkList, 61);
    TLogCapture log;
    // A refused assignment does not leave the target as it was: it loses its value until reset
    // gives it an empty list again. The comparison after it is false because one side has no
    // value.
    links = other;
    EXPECT_EQ(log.text(), kLinkListRefusal);
    EXPECT_FALSE(links.hasValue());
    EXPECT_FALSE(links == other);

    log.clear();
    const TData copy(other);
    EXPECT_EQ(log.text(), kLinkListRefusal) << "copying assigns";
    EXPECT_FALSE(copy.hasValue());

    links.reset();
    EXPECT_TRUE(links.hasValue());
    EXPECT_EQ(links.c_type<t_links>().count(), 0);
}

TEST(DataTest, ACopiedLinkIsNeverOwned) {
    TData link = dataOf(kDataLink);
    // The last argument, 1, makes the link an owning one; the tests that pass 0 get a plain
    // reference.
    link.v_type<t_link>() = t_link(TObjectId(3, 2, -1, -1), 60, 1);
    ASSERT_TRUE(link.c_type<t_link>().isOwned());

    // Copying and assigning keep target and field but drop ownership, so an object does not end up
    // with two owning links.
    const TData copy(link);
    EXPECT_FALSE(copy.c_type<t_link>().isOwned());
    EXPECT_EQ(copy.c_type<t_link>().getTargetId().objectId, 3);
    EXPECT_EQ(copy.c_type<t_link>().getField(), 60);

    TData assigned = dataOf(kDataLink);
    assigned = link;
    EXPECT_FALSE(assigned.c_type<t_link>().isOwned());

    // Moving comes last because it empties link. Ownership goes along, and the source is left in
    // the defined state without a value.
    TData moved(std::move(link));
    EXPECT_TRUE(moved.c_type<t_link>().isOwned()) << "a move hands ownership over";
    EXPECT_FALSE(link.hasValue());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
}

TEST(DataTest, AnUntouchedPictureOrLinkCopiesAndComparesAsItsDefault) {
    struct TCase {
        // Here touch only asks for write access and changes nothing, while change stores something
        // that differs from the default.
        int32_t type;
        std::function<void(TData&)> touch;
        std::function<void(TData&)> change;
    };
    const TCase cases[] = {
        {kDataPath, [](TData& d) { d.v_type<TFilePath>(); },
         [](TData& d) { d.v_type<TFilePath>() = TFilePath("c:/a.png"); }},
        {kDataMotiv, [](TData& d) { d.v_type<TMotiv>(); },
         [](TData& d) {
             d.v_type<TMotiv>().setRect(TRect{0, 0, 9, 9});
         }},
        {kDataSprite, [](TData& d) { d.v_type<TSpriteDef>(); },
         [](TData& d) { d.v_type<TSpriteDef>().setName("hero"); }},
        {kDataLink, [](TData& d) { d.v_type<t_link>(); },
         [](TData& d) { d.v_type<t_link>() = t_link(TObjectId(3, 2, -1, -1), 60, 0); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.type);
        const TData untouched = dataOf(c.type);
        TData touched = dataOf(c.type);
        c.touch(touched);
        // Asking for write access alone must not make a value differ from one that was never
        // accessed. Both directions are compared because either side may be the untouched one.
        EXPECT_TRUE(touched == untouched);
        EXPECT_TRUE(untouched == touched);

        TData copy(untouched);
        c.change(copy);
        EXPECT_FALSE(copy == untouched);
        // Compared with a newly built value, to show that changing the copy did not reach its
        // source or the default that others start from.
        EXPECT_TRUE(untouched == dataOf(c.type)) << "the copy changes alone";

        TData assigned = dataOf(c.type);
        c.change(assigned);
        // Assigning an untouched value has to wipe what was there, not be skipped because the
        // source was never accessed.
        assigned = untouched;
        EXPECT_TRUE(assigned == touched);
    }
}

TEST(DataTest, ResetGivesTheDefaultOfTheTypeCode) {
    // Reset goes by the type code and not by the constructor's value, so the list ends empty and
    // the point at -1, -1 instead of 4, 4.
    TData list(TRectList{{1, 2, 3, 4}});
    list.reset();
    EXPECT_TRUE(list.c_type<TRectList>().empty());
    TData point(TPoint{4, 4});
    point.reset();
    EXPECT_TRUE(pointEquals(point.c_type<TPoint>(), TPoint{-1, -1}));
    TData link = dataOf(kDataLink);
    link.v_type<t_link>() = t_link(TObjectId(3, 2, -1, -1), 60, 0);
    link.reset();
    EXPECT_EQ(link.c_type<t_link>().getTargetId().objectId, -1);
}

}  // namespace
