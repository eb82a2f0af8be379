// Texts and numbers as the game handles them: the number text of a single, parsing a
// number, and the small byte-string helpers. Texts are byte strings of code page 437.
#pragma once

#include <string>

namespace rt {

// The number text of a single: shortest decimal form with at most 7 significant digits,
// no trailing zeros, no zero before the point, a leading space when not negative
// (" 3", "-1", " .5"), exponent form outside the plain range.
std::string FormatSingle(float value);
// The value of a number text (leading blanks skipped; what is not a number gives 0).
double ParseNumber(const std::string& text);
std::string UpperCaseString(const std::string& text);  // changes only a to z
std::string TrimLeftSpaces(const std::string& text);
std::string LeftString(const std::string& text, int count);
std::string RightString(const std::string& text, int count);
std::string CharToString(int code);

}  // namespace rt
