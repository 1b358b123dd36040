// Conditions, values and the language.
#include "engine/ActionStep.h"
#include "engine/Conditions.h"
#include "engine/EngineContext.h"
#include "engine/Values.h"
#include "engine/commands/CommandTable.h"
#include "base/Log.h"
#include "schema/XmlIds.h"

namespace {

void setCondition(TActionStep& step, bool value) {
    TDataRef condition = step.link();
    // The step hears of a change only when setConditionValue returns true.
    if (setConditionValue(condition, value)) step.conditionChanged();
}

void setConditionTrue(TActionStep& step) {
    setCondition(step, true);
}

void setConditionFalse(TActionStep& step) {
    setCondition(step, false);
}

// A test does not choose the next part itself: it reports failure through failTest and does
// nothing when it holds.
void ifCondition(TActionStep& step) {
    if (!evaluateCondition(step.link())) step.failTest();
}

void ifNotCondition(TActionStep& step) {
    if (evaluateCondition(step.link())) step.failTest();
}

// The second operand: the AltLink Value's number, or AltInt when there is no AltLink.
int secondOperand(const TActionStep& step) {
    const TDataRef other = step.altLink();
    // A linked Value wins even when its number is 0; AltInt is then ignored.
    return other.isNull() ? step.altInt() : other.getInt(XmlId::ValueInt);
}

void ifValue(TActionStep& step) {
    // Int selects the comparison, the linked Value is the first operand and secondOperand supplies
    // the other.
    if (!compareValues(step.intArg(), step.link().getInt(XmlId::ValueInt), secondOperand(step))) step.failTest();
}

void setValue(TActionStep& step) {
    TDataRef value = step.link();
    if (value.isNull()) {
        logLine("Value cannot be set, because it is empty");
        return;
    }
    int result = 0;
    // Int selects the operation. The result is written only if computeValue returns true, so a
    // refused computation leaves the stored number as it was.
    if (computeValue(step.intArg(), value.getInt(XmlId::ValueInt), secondOperand(step), result))
        value.setInt(XmlId::ValueInt, result);
}

void setRandom(TActionStep& step) {
    TDataRef value = step.link();
    setRandomValue(value, step.intArg(), step.altInt());
}

void changeLanguage(TActionStep& step) {
    const TDataRef language = step.link();
    // A language is known by the id of its record, which ifLanguage compares in turn. An empty
    // link keeps the language in use.
    if (!language.isNull()) step.engine().setLanguage(language.getId());
}

void ifLanguage(TActionStep& step) {
    if (step.engine().language() != step.link().getId()) step.failTest();
}

}  // namespace

void addVariableCommands(TCommandTable& table) {
    // Marks the commands that can call failTest. A new test must be entered with it too, while
    // commands that just change something leave the argument out.
    constexpr bool kIf = true;
    table.set(1, "SetConditionTrue", setConditionTrue);
    table.set(2, "SetConditionFalse", setConditionFalse);
    table.set(3, "IfCondition", ifCondition, kIf);
    table.set(4, "IfNotCondition", ifNotCondition, kIf);
    table.set(69, "IfValue", ifValue, kIf);
    table.set(70, "SetValue", setValue);
    table.set(83, "SetRandomValue", setRandom);
    table.set(53, "ChangeLanguage", changeLanguage);
    table.set(92, "IfLanguage", ifLanguage, kIf);
}
