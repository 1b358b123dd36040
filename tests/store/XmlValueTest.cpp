/*
 * Runs texts through typing and compares the outcome by several routes, then checks the number and
 * escaping helpers on their own. The central table feeds each text to fromText, and the resulting
 * value becomes the reference for the single-member functions and for an object that assignText
 * has refilled. Later tests go the other way, from values to text, and compare float output with
 * printf. The last two cover integer parsing at its limits and the escaping of markup characters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "store/XmlNumber.h"
#include "store/XmlText.h"
#include "store/XmlValue.h"

namespace {

struct TTypingCase {
    std::string text;
    int type;
    std::string expected;  // the member named by type, as text
};

// Turns the member chosen by type into text, so that one string column can serve all rows. A bool
// gives "true" or "false" here, unlike toText, which writes "T" or "F".
std::string member(const TXmlValue& value) {
    switch (value.type) {
        case TXmlValue::kInt:
            return std::to_string(value.intValue);
        case TXmlValue::kBool:
            return value.flag ? "true" : "false";
        case TXmlValue::kFloat:
            return formatFloat(value.number);
        default:
            return value.text;
    }
}

TEST(XmlValueTest, TypesValueTextsAsTheStreamReadsThem) {
    // A number is typed only when its text is exactly what that number would be written as. So "5"
    // is an int, but "007", "+5" and "-0" stay strings, and "5.0" does too because the float
    // prints as "5.000000". The int range ends at 2147483647; one more gives a string. Entities
    // are decoded once: "&amp;quot;" becomes "&quot;" and not a quote.
    const TTypingCase cases[] = {
        {"T", TXmlValue::kBool, "true"},
        {"t", TXmlValue::kBool, "true"},
        {"F", TXmlValue::kBool, "false"},
        {"f", TXmlValue::kBool, "false"},
        {"True", TXmlValue::kString, "True"},
        {"5", TXmlValue::kInt, "5"},
        {"-7", TXmlValue::kInt, "-7"},
        {"2147483647", TXmlValue::kInt, "2147483647"},
        {"999999999", TXmlValue::kInt, "999999999"},
        {"-999999999", TXmlValue::kInt, "-999999999"},
        {"-0012", TXmlValue::kString, "-0012"},
        {"-", TXmlValue::kString, "-"},
        {"-2147483648", TXmlValue::kInt, "-2147483648"},
        {"5.000000", TXmlValue::kFloat, "5.000000"},
        {"-0.500000", TXmlValue::kFloat, "-0.500000"},
        {"1.500000", TXmlValue::kFloat, "1.500000"},
        {"5.0", TXmlValue::kString, "5.0"},
        {"1.5", TXmlValue::kString, "1.5"},
        {"007", TXmlValue::kString, "007"},
        {"+5", TXmlValue::kString, "+5"},
        {" 5", TXmlValue::kString, " 5"},
        {"-0", TXmlValue::kString, "-0"},
        {"0", TXmlValue::kInt, "0"},
        {"-2147483649", TXmlValue::kString, "-2147483649"},
        {"12x", TXmlValue::kString, "12x"},
        {"", TXmlValue::kString, ""},
        {"2147483648", TXmlValue::kString, "2147483648"},
        {"99999999999", TXmlValue::kString, "99999999999"},
        {"inf", TXmlValue::kString, "inf"},
        {"nan", TXmlValue::kString, "nan"},
        {"0x10", TXmlValue::kString, "0x10"},
        // A float keeps only the digits that "%f" prints for its 32-bit value.
        {"100000000000000000.000000", TXmlValue::kString, "100000000000000000.000000"},
        {"99999998430674944.000000", TXmlValue::kFloat, "99999998430674944.000000"},
        {"&lt;br&gt;", TXmlValue::kString, "<br>"},
        {"&lt;", TXmlValue::kString, "<"},
        {"&gt", TXmlValue::kString, "&gt"},
        {"&amp;quot;", TXmlValue::kString, "&quot;"},
        {"a &unknown; & b", TXmlValue::kString, "a &unknown; & b"},
        {"&quot;&apos;&amp;", TXmlValue::kString, "\"'&"},
    };
    for (const TTypingCase& row : cases) {
        TXmlValue value = TXmlValue::fromText(row.text);
        EXPECT_EQ(value.type, row.type) << row.text;
        EXPECT_EQ(member(value), row.expected) << row.text;
        // Every text has the int that atoi reads, whatever its type.
        EXPECT_EQ(value.intValue, parseIntLenient(row.text)) << row.text;
        // Each member alone is what typing makes of it.
        std::string decoded;
        EXPECT_EQ(TXmlValue::intOfText(row.text), value.intValue) << row.text;
        EXPECT_EQ(TXmlValue::flagOfText(row.text), value.flag) << row.text;
        EXPECT_EQ(TXmlValue::textOfText(row.text, decoded), value.text) << row.text;
        // A value read into again keeps nothing of its earlier text.
        TXmlValue reused = TXmlValue::fromText("T");
        // The object has now been a true bool and then a negative float, so a flag, number or text
        // left over from either would differ from the fresh value below.
        reused.assignText("-1.500000");
        reused.assignText(row.text);
        EXPECT_EQ(reused.type, value.type) << row.text;
        EXPECT_EQ(reused.intValue, value.intValue) << row.text;
        EXPECT_EQ(reused.text, value.text) << row.text;
        EXPECT_EQ(reused.flag, value.flag) << row.text;
        // The comparison is exact, and a NaN never equals itself, so the "nan" row also requires
        // that number is not NaN.
        EXPECT_EQ(reused.number, value.number) << row.text;
    }
}

TEST(XmlValueTest, KeepsTheTextOfEveryTypedValue) {
    EXPECT_EQ(TXmlValue::fromText("42").text, "42");
    EXPECT_EQ(TXmlValue::fromText("T").text, "T");
    EXPECT_EQ(TXmlValue::fromText("1.500000").text, "1.500000");
    // The flag does not depend on the type: "True" is typed as a string, yet its flag is set.
    EXPECT_TRUE(TXmlValue::fromText("True").flag);
}

TEST(XmlValueTest, WritesEachTypeAsItsText) {
    EXPECT_EQ(TXmlValue(42).toText(), "42");
    EXPECT_EQ(TXmlValue(-1).toText(), "-1");
    EXPECT_EQ(TXmlValue(true).toText(), "T");
    EXPECT_EQ(TXmlValue(false).toText(), "F");
    EXPECT_EQ(TXmlValue(1.5f).toText(), "1.500000");
    // Needs a constructor that takes the literal as text, since a pointer converts to bool more
    // readily than to std::string and would give "T". The "<" comes out unescaped; escaping is a
    // separate step.
    EXPECT_EQ(TXmlValue("a<b").toText(), "a<b");
    EXPECT_EQ(TXmlValue().toText(), "");
}

TEST(XmlValueTest, FormatsFloatsWithTheDigitsOfPrintf) {
    // Includes negative zero, which prints its sign, values too small for six decimals, and
    // magnitudes near the top of the float range.
    const float values[] = {0.0f,  -0.0f, 0.1f,    -0.5f,    1e-7f,   123456.789f,
                            1e10f, 1e17f, 3.4e38f, -3.4e38f, 5.0e-6f, 0.0000005f};
    for (float value : values) {
        // The longest result, for -3.4e38f, takes 48 bytes: sign, 39 digits, point, six decimals
        // and terminator.
        char expected[128];
        std::snprintf(expected, sizeof expected, "%f", static_cast<double>(value));
        EXPECT_EQ(formatFloat(value), expected);
    }
}

TEST(XmlValueTest, ParsesIntegersLikeAtoiButSaturating) {
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {" \t-12abc", -12},
        {"+7", 7},
        {"abc", 0},
        {"", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"- 5", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseIntLenient(text), expected) << text;
    // Starts at -1 so that 22 must come from the call. Here overflow is reported as failure, where
    // parseIntLenient clamps the same digits to INT_MAX.
    int id = -1;
    EXPECT_TRUE(parseLeadingDigits("22abc", id));
    EXPECT_EQ(id, 22);
    EXPECT_FALSE(parseLeadingDigits("99999999999", id));
    EXPECT_FALSE(parseLeadingDigits("x1", id));
}

TEST(XmlValueTest, EscapesStringValuesForTheQuotes) {
    std::string out;
    // The "\r\n" pair yields a single escaped "<br>".
    appendEscapedXmlText("a<b>&'\"\r\nc", out);
    EXPECT_EQ(out, "a&lt;b&gt;&amp;&apos;&quot;&lt;br&gt;c");
}

}  // namespace
