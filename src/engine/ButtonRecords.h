#pragma once

#include <string>

#include "store/DataRef.h"

class TLanguageTexts;

// What the interface reads from Button records.

// The record is the BagStandardCommand of its parent Bag record.
bool isStandardCommand(const TDataRef& command);
// The ButtonName Text in the current language; "" for a null record.
std::string commandName(const TDataRef& command, const TLanguageTexts& texts);
// The ButtonConjunction Text in the current language; "" for a null record.
std::string commandConjunction(const TDataRef& command, const TLanguageTexts& texts);
