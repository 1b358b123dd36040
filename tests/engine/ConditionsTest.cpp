#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/Conditions.h"
#include "support/LogCapture.h"

namespace {

struct TCombined {
    const char* name;
    int first;   // operand 1: 0 none, 1 true variable, 2 false variable
    int second;  // operand 2 likewise
    bool negateFirst;
    bool negateSecond;
    int op;
    bool returnResult;
    bool expected;
};

class ConditionsTest : public ::testing::Test {
protected:
    TDataRef operand(int kind) {
        if (kind == 0) return TDataRef();
        return h.condition(kind == 1 ? "yes" : "no", kind == 1);
    }
    TDataRef combined(const TCombined& row) {
        TDataRef c = h.condition(row.name, false);
        c.setBool(XmlId::ConditionIsVariable, false);
        c.setLink(XmlId::ConditionCondition1, operand(row.first));
        c.setLink(XmlId::ConditionCondition2, operand(row.second));
        c.setBool(XmlId::ConditionFalseCondition1, row.negateFirst);
        c.setBool(XmlId::ConditionFalseCondition2, row.negateSecond);
        c.setInt(XmlId::ConditionOperator, row.op);
        c.setBool(XmlId::ConditionConditionReturn, row.returnResult);
        return c;
    }

    TEngineHarness h;
};

TEST_F(ConditionsTest, CombinedConditionsFollowOperandRules) {
    const TCombined rows[] = {
        {"both empty", 0, 0, false, false, 0, true, true},
        {"both empty, first negated", 0, 0, true, false, 0, true, false},
        {"both empty, not returned", 0, 0, false, false, 0, false, false},
        {"both empty, first negated, not returned", 0, 0, true, false, 0, false, true},
        {"only second, and", 0, 2, false, false, 0, true, false},
        {"only second negated, and", 0, 2, false, true, 0, true, true},
        {"only first, or", 2, 0, false, false, 1, true, false},
        {"and", 1, 2, false, false, 0, true, false},
        {"or", 1, 2, false, false, 1, true, true},
        {"and, second negated", 1, 2, false, true, 0, true, true},
        {"operator 2 takes the first", 2, 1, false, false, 2, true, false},
        {"missing operator takes the first", 1, 2, false, false, -1, true, true},
        {"or, not returned", 1, 2, false, false, 1, false, false},
    };
    for (const TCombined& row : rows) EXPECT_EQ(evaluateCondition(combined(row)), row.expected) << row.name;
}

TEST_F(ConditionsTest, VariablesAndEmptyReferences) {
    EXPECT_TRUE(evaluateCondition(TDataRef()));
    EXPECT_TRUE(evaluateCondition(h.condition("on", true)));
    EXPECT_FALSE(evaluateCondition(h.condition("off", false)));
}

TEST_F(ConditionsTest, SettingWritesOnlyAChangedVariable) {
    TDataRef variable = h.condition("v", false);
    EXPECT_TRUE(setConditionValue(variable, true));
    EXPECT_TRUE(variable.getBool(XmlId::ConditionInitialValue));
    EXPECT_FALSE(setConditionValue(variable, true));

    TDataRef combinedOne = h.condition("c", false);
    combinedOne.setBool(XmlId::ConditionIsVariable, false);
    EXPECT_FALSE(setConditionValue(combinedOne, true));
    EXPECT_FALSE(combinedOne.getBool(XmlId::ConditionInitialValue));

    TDataRef none;
    EXPECT_FALSE(setConditionValue(none, true));
}

TEST_F(ConditionsTest, ACycleEndsAndCountsAsFalse) {
    TLogCapture log;
    TDataRef a = h.condition("a", false);
    TDataRef b = h.condition("b", false);
    for (TDataRef* c : {&a, &b}) {
        c->setBool(XmlId::ConditionIsVariable, false);
        c->setBool(XmlId::ConditionConditionReturn, true);
        c->setInt(XmlId::ConditionOperator, 1);
    }
    a.setLink(XmlId::ConditionCondition1, b);
    b.setLink(XmlId::ConditionCondition1, a);
    // a = b = (a again: false) -> false.
    EXPECT_FALSE(evaluateCondition(a));
    EXPECT_TRUE(log.contains("Condition refers to itself: a"));

    TDataRef self = h.condition("self", false);
    self.setBool(XmlId::ConditionIsVariable, false);
    self.setBool(XmlId::ConditionConditionReturn, true);
    self.setLink(XmlId::ConditionCondition1, self);
    self.setBool(XmlId::ConditionFalseCondition1, true);
    EXPECT_TRUE(evaluateCondition(self));
}

}  // namespace
