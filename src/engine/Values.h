#pragma once

#include "store/DataRef.h"

// The arithmetic of Value records as the interpreter tests and changes them.

// Comparison 0 a = b, 1 a != b, 2 a <= b, 3 a < b, 4 a >= b, 5 a > b; any other holds.
bool compareValues(int comparison, int a, int b);

// Operation 0 b, 1 a + b, 2 a - b, 3 a * b, 4 a / b (truncated), computed in 64 bits and
// wrapped to 32 as the original's 32-bit arithmetic did. False when nothing is to change: any
// other operation, or a division by zero (logged).
bool computeValue(int operation, int a, int b, int& result);

// ValueInt := a random number from min to max (see TKorvantineAdventure::setRandomValueInt).
// An empty range (max one less than min) leaves the value as it is, with a log line.
void setRandomValue(TDataRef& value, int min, int max);
