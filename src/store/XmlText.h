#pragma once

#include <string>

// The character encoding of string values inside attribute quotes.

// Appends text to out with line feeds written as "&lt;br&gt;", carriage returns dropped
// and the five XML specials as entities; other bytes stay as they are.
void appendEscapedXmlText(const std::string& text, std::string& out);

// Replaces "&lt;", "&gt;", "&amp;", "&quot;" and "&apos;" in one pass from left to right
// (so "&amp;quot;" becomes "&quot;"); any other '&' stays.
std::string decodeXmlEntities(const std::string& text);
