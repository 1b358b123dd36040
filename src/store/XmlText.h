#pragma once

#include <string>
#include <string_view>

// The character encoding of string values inside attribute quotes.

// Appends text to out with line feeds written as "&lt;br&gt;", carriage returns dropped
// and the five XML specials as entities; other bytes stay as they are.
void appendEscapedXmlText(const std::string& text, std::string& out);

// Sets out to text (which must not view out) with "&lt;", "&gt;", "&amp;", "&quot;" and
// "&apos;" replaced in one pass from left to right (so "&amp;quot;" becomes "&quot;"); any
// other '&' stays.
void decodeXmlEntities(std::string_view text, std::string& out);
