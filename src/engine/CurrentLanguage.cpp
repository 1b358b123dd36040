/*
 * Looks texts up in the language the engine holds; no copy is kept here, so a change shows at the
 * next lookup.
 */
#include "engine/CurrentLanguage.h"

#include "engine/EngineContext.h"
#include "engine/LanguageText.h"

std::string TCurrentLanguage::textOf(const TDataRef& text) const {
    return getLanguageText(text, engine_.language());
}

void TCurrentLanguage::setCurrentLanguage(const TDataRef& language) {
    if (!language.isNull()) engine_.setLanguage(language.getId());
}

const TObjectId& TCurrentLanguage::getCurrentLanguage() const {
    return engine_.language();
}
