#pragma once

#include <string>
#include <string_view>

// One attribute value of the XML stream. Only the member named by type is meaningful.
struct TXmlValue {
    enum Type { kNone = 0, kInt = 1, kString = 2, kBool = 3, kFloat = 4 };

    TXmlValue() = default;
    TXmlValue(bool value) : flag(value), type(kBool) {}
    TXmlValue(int value) : intValue(value), type(kInt) {}
    TXmlValue(float value) : number(value), type(kFloat) {}
    TXmlValue(const char* value) : text(value), type(kString) {}
    TXmlValue(const std::string& value) : text(value), type(kString) {}

    // Types a value text as read from a file: "42" is an int, "1.500000" a float, "T" or
    // "f" a bool, anything else a string (with the entities of longer texts decoded).
    static TXmlValue fromText(std::string_view text);
    // The same into this value, reusing the storage of its text (which read must not view).
    void assignText(std::string_view read);
    // Single members of the value that assignText makes of a text, each without the others:
    // the int (as atoi reads it, whatever the type), the flag (true for a text beginning
    // with 'T' or 't') and the text (its entities decoded into out when it has any; out must
    // not view read).
    static int intOfText(std::string_view read);
    static bool flagOfText(std::string_view read);
    static std::string_view textOfText(std::string_view read, std::string& out);

    // The text of the value as written, before escaping: decimal, "T"/"F", "%f" or the
    // string itself; empty for kNone.
    std::string toText() const;

    int intValue = 0;
    std::string text;
    bool flag = false;
    float number = 0.0f;
    int type = kNone;
};
