#pragma once

#include "engine/LanguageTexts.h"
#include "store/ObjectId.h"

class TEngineContext;

// The game's texts in the engine's current language, which it also sets.
class TCurrentLanguage : public TLanguageTexts {
public:
    explicit TCurrentLanguage(TEngineContext& engine) : engine_(engine) {}

    std::string textOf(const TDataRef& text) const override;
    // The language becomes current; nothing for a null reference.
    void setCurrentLanguage(const TDataRef& language);
    const TObjectId& getCurrentLanguage() const;

private:
    TEngineContext& engine_;
};
