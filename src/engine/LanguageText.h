#pragma once

#include <string>

#include "store/DataRef.h"
#include "store/ObjectId.h"

// The strings of Text records in a language (the id of a Language record).

// The Text's TextLanguage of the language, its children sorted by name ignoring case; null
// when the Text is null or has none.
TDataRef findLanguageText(const TDataRef& text, const TObjectId& language);
// Its TextLanguageText; "" when there is none.
std::string getLanguageText(const TDataRef& text, const TObjectId& language);
// Its string and the full name of its sound file ("" without a file name); both "" without it.
void getLanguageTextAndSound(const TDataRef& text, const TObjectId& language, std::string& string,
                             std::string& sound);
