/*
 * Evaluates Condition records by recursion. evaluateOn settles the empty, variable and cyclic
 * cases itself and hands the others to combine, which calls evaluateOn again for both operands
 * through operand. One path is shared by the whole descent and holds just the conditions still
 * open, so a condition used in two separate branches is not taken for a cycle.
 */
#include "engine/Conditions.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "schema/XmlIds.h"

namespace {

constexpr int kAnd = 0;
constexpr int kOr = 1;

// The conditions being evaluated, outermost first.
using TPath = std::vector<const TDataNode*>;

bool evaluateOn(const TDataRef& condition, TPath& path);

bool operand(const TDataRef& condition, int linkField, int negateField, TPath& path) {
    // For a cycle the false also passes through here, so the negate flag can turn it into true.
    const bool value = evaluateOn(condition.getLink(linkField), path);
    return condition.getBool(negateField) ? !value : value;
}

bool combine(const TDataRef& condition, TPath& path) {
    const bool a = operand(condition, XmlId::ConditionCondition1, XmlId::ConditionFalseCondition1, path);
    const bool b = operand(condition, XmlId::ConditionCondition2, XmlId::ConditionFalseCondition2, path);
    const int op = condition.getInt(XmlId::ConditionOperator);
    // With an operator that is neither of the two, the first operand alone counts.
    bool result = op == kAnd ? (a && b) : op == kOr ? (a || b) : a;
    // An empty operand leaves the other alone; with both empty the first's value wins.
    if (condition.getLink(XmlId::ConditionCondition1).isNull()) result = b;
    if (condition.getLink(XmlId::ConditionCondition2).isNull()) result = a;
    // A false return flag inverts the outcome: true and false under kAnd give false, so the
    // condition is true.
    return condition.getBool(XmlId::ConditionConditionReturn) ? result : !result;
}

bool evaluateOn(const TDataRef& condition, TPath& path) {
    if (condition.isNull()) return true;
    if (condition.getBool(XmlId::ConditionIsVariable)) return condition.getBool(XmlId::ConditionInitialValue);
    if (std::find(path.begin(), path.end(), condition.getNode()) != path.end()) {
        logLine("Condition refers to itself: " + condition.getName());
        return false;
    }
    path.push_back(condition.getNode());
    const bool result = combine(condition, path);
    path.pop_back();
    return result;
}

}  // namespace

bool evaluateCondition(const TDataRef& condition) {
    TPath path;
    return evaluateOn(condition, path);
}

bool setConditionValue(TDataRef& condition, bool value) {
    if (condition.isNull() || !condition.getBool(XmlId::ConditionIsVariable)) return false;
    if (condition.getBool(XmlId::ConditionInitialValue) == value) return false;
    return condition.setBool(XmlId::ConditionInitialValue, value);
}
