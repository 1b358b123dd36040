#pragma once

#include "store/DataRef.h"

// The truth value of a Condition record: a variable's stored value, or the combination of its
// two operands. An empty reference is true. A condition met again inside its own evaluation
// (the data forms a cycle) counts as false there, with a log line.
bool evaluateCondition(const TDataRef& condition);

// Sets a variable condition; true when that changed its value. A combined condition, an empty
// reference or an unchanged value writes nothing and answers false.
bool setConditionValue(TDataRef& condition, bool value);
