// Placeholder until the text work lands.
#include "platform/core/strings.h"

namespace rt {

std::string FormatSingle(float) { return {}; }
double ParseNumber(const std::string&) { return 0; }
std::string UpperCaseString(const std::string& text) { return text; }
std::string TrimLeftSpaces(const std::string& text) { return text; }
std::string LeftString(const std::string& text, int) { return text; }
std::string RightString(const std::string& text, int) { return text; }
std::string CharToString(int code) { return std::string(1, static_cast<char>(code)); }

}  // namespace rt
