#pragma once

#include <string>

#include "store/DataRef.h"

// The game's texts in the current language.
class TLanguageTexts {
public:
    virtual ~TLanguageTexts() = default;

    // The string of the Text record in the current language; "" when it has none.
    virtual std::string textOf(const TDataRef& text) const = 0;
};
