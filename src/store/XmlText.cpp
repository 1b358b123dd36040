/*
 * Converts string values between their plain form and the form kept inside attribute quotes. The
 * two directions are not exact inverses: a line feed goes out as "&lt;br&gt;" and is decoded to
 * the four characters "<br>", and a carriage return is gone for good.
 */
#include "store/XmlText.h"

#include <cstring>

namespace {

struct TEntity {
    const char* name;  // without the leading '&'
    char byte;
};

constexpr TEntity kEntities[] = {
    {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''},
};

// The entity whose name follows the '&' at text[at], or null.
const TEntity* entityAt(std::string_view text, size_t at) {
    // A '&' at the very end leaves an empty rest, which matches no name.
    for (const TEntity& entity : kEntities)
        if (text.compare(at + 1, std::strlen(entity.name), entity.name) == 0) return &entity;
    return nullptr;
}

}  // namespace

void appendEscapedXmlText(const std::string& text, std::string& out) {
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "&lt;br&gt;";
                break;
            case '\r':
                break;
            case '"':
                out += "&quot;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
}

void decodeXmlEntities(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const TEntity* entity = text[i] == '&' ? entityAt(text, i) : nullptr;
        if (entity) {
            out += entity->byte;
            // Skips the name only, as the loop's ++i accounts for the '&': for "&lt;a", i goes
            // from 0 to 3 and then to 4, the 'a'.
            i += std::strlen(entity->name);
        } else {
            out += text[i];
        }
    }
}
