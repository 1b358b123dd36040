/*
 * Checks comparing, computing and randomly setting game values. The comparisons and operations are
 * chosen by number and tested as plain functions, while the random setter works on a record made
 * by the engine harness. Problems are reported through the log, which a capture object reads back.
 */
#include <climits>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/Values.h"
#include "support/LogCapture.h"

namespace {

TEST(ValuesTest, Comparisons) {
    struct TRow {
        int comparison, a, b;
        bool holds;
    };
    // Codes 0 to 5 each have a row that holds and one that fails. The codes outside that range, 6
    // and -1, hold.
    const TRow rows[] = {{0, 2, 2, true}, {0, 2, 3, false}, {1, 2, 3, true}, {1, 2, 2, false},
                         {2, 2, 2, true}, {2, 3, 2, false}, {3, 2, 3, true}, {3, 2, 2, false},
                         {4, 2, 2, true}, {4, 2, 3, false}, {5, 3, 2, true}, {5, 2, 2, false},
                         {6, 2, 3, true}, {-1, 3, 2, true}};
    for (const TRow& row : rows)
        EXPECT_EQ(compareValues(row.comparison, row.a, row.b), row.holds)
            << row.comparison << " " << row.a << " " << row.b;
}

TEST(ValuesTest, OperationsWrapToThirtyTwoBits) {
    struct TRow {
        int operation, a, b;
        bool changes;
        int result;
    };
    // Operation 0 takes b. 65536 * 65536 is 2^32, which wraps to 0, and INT_MIN / -1 wraps back to
    // INT_MIN. Division drops the fraction, so -7 / 2 is -3. A zero divisor or an unknown
    // operation reports no change.
    const TRow rows[] = {
        {0, 5, 7, true, 7},          {1, 5, 7, true, 12},          {2, 5, 7, true, -2},
        {3, 5, 7, true, 35},         {4, 7, 2, true, 3},           {4, -7, 2, true, -3},
        {1, INT_MAX, 1, true, INT_MIN}, {2, INT_MIN, 1, true, INT_MAX}, {3, 65536, 65536, true, 0},
        {4, INT_MIN, -1, true, INT_MIN}, {4, 7, 0, false, 0},      {5, 5, 7, false, 0},
        {-1, 5, 7, false, 0},
    };
    for (const TRow& row : rows) {
        int result = 0;
        EXPECT_EQ(computeValue(row.operation, row.a, row.b, result), row.changes) << row.operation << " " << row.a;
        // The result is compared only when the operation reports a change.
        if (row.changes) {
            EXPECT_EQ(result, row.result) << row.operation << " " << row.a << " " << row.b;
        }
    }
}

TEST(ValuesTest, DivisionByZeroIsLogged) {
    TLogCapture log;
    int result = 0;
    computeValue(4, 1, 0, result);
    EXPECT_TRUE(log.contains("Value cannot be divided by zero"));
}

TEST(ValuesTest, RandomValuesStayInTheirRange) {
    TEngineHarness h;
    TDataRef value = h.value("v", 42);
    for (int i = 0; i < 20; ++i) {
        // Equal bounds leave one possible value, so both ends belong to the range.
        setRandomValue(value, 3, 3);
        EXPECT_EQ(h.number(value), 3);
        setRandomValue(value, -2, 2);
        EXPECT_GE(h.number(value), -2);
        EXPECT_LE(h.number(value), 2);
    }
    // This range has 2^32 values, a count that does not fit 32 bits. There is nothing to compare;
    // the call just has to return.
    setRandomValue(value, INT_MIN, INT_MAX);
}

TEST(ValuesTest, AnEmptyRandomRangeLeavesTheValue) {
    TEngineHarness h;
    TLogCapture log;
    TDataRef value = h.value("v", 42);
    setRandomValue(value, 5, 4);
    EXPECT_EQ(h.number(value), 42);
    EXPECT_TRUE(log.contains("Random value has an empty range: v"));
}

}  // namespace
