// Texts and numbers as the game handles them: the number text of a single, parsing a
// number, and the small byte-string helpers. Texts are byte strings of code page 437.
#pragma once

#include <string>

namespace rt {

// The number text of a single: shortest decimal form with at most 7 significant digits,
// no trailing zeros, no zero before the point, a leading space when not negative
// (" 3", "-1", " .5"); exponent form (" 1E+07", "-1.234568E-08") when the plain form would
// need more than 7 digits. Nothing follows the number (the form for joining into a text).
std::string FormatSingle(float value);
// A number printed on its own: its number text followed by one blank (" 3 ", "-1 ").
std::string PrintedNumberText(float value);
// The value of a number text: leading blanks skipped, an optional sign, digits with an
// optional point, an optional exponent (E and digits); reading stops at the first byte that
// does not fit, and a text with no digits there gives 0.
double ParseNumber(const std::string& text);
std::string UpperCaseString(const std::string& text);  // changes only a to z
std::string TrimLeftSpaces(const std::string& text);
// The first / last `count` bytes; the whole text when shorter; empty for 0 or less.
std::string LeftString(const std::string& text, int count);
std::string RightString(const std::string& text, int count);
std::string CharToString(int code);  // the one byte of code (its low 8 bits)

}  // namespace rt
