// Number text, number parsing and the byte-string helpers of the game's texts.
#include "platform/core/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rt {
namespace {

constexpr int kMaxDigits = 7;  // significant digits of a single's text
constexpr int kMinExponentDigits = 2;

// The digits and decimal exponent of the shortest form with at most 7 significant digits
// that reads back as `value` (or the 7-digit form when none does): value = 0.d1d2... * 10^(e+1),
// that is, d1.d2d3... * 10^e.
struct Decimal {
  std::string digits;  // no trailing zeros, at least one digit
  int exponent = 0;
};

Decimal ShortestDecimal(float value) {
  // to_chars and from_chars are exact and do not depend on the locale.
  char buffer[32];
  char* end = buffer;
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                        precision - 1).ptr;
    float back = 0;
    std::from_chars(buffer, end, back);
    if (back == value) break;
  }
  // buffer holds "d.ddddde+XX" (or "de+XX" for one digit).
  Decimal d;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits += *p;
  }
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Both forms append to the text they are given, the sign already in it: GCC 12 sees overlapping
// copies that cannot happen in `"." + std::string(...)` and warns (-Wrestrict) in optimised
// builds, and appending needs no temporary strings anyway.
void AppendPlainForm(std::string& text, const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    text += '.';
    text.append(-d.exponent - 1, '0');
    text += d.digits;
  } else if (count <= d.exponent + 1) {
    text += d.digits;
    text.append(d.exponent + 1 - count, '0');
  } else {
    text.append(d.digits, 0, d.exponent + 1);
    text += '.';
    text.append(d.digits, d.exponent + 1);
  }
}

void AppendExponentForm(std::string& text, const Decimal& d) {
  text += d.digits[0];
  if (d.digits.size() > 1) {
    text += '.';
    text.append(d.digits, 1);
  }
  const std::string power = std::to_string(std::abs(d.exponent));
  text += d.exponent < 0 ? "E-" : "E+";
  if (static_cast<int>(power.size()) < kMinExponentDigits) text.append(kMinExponentDigits - power.size(), '0');
  text += power;
}

// Digits the plain form needs: the zeros between the point and the first significant digit,
// or those before the point, plus the significant digits.
int PlainDigitCount(const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return -d.exponent - 1 + count;
  return std::max(d.exponent + 1, count);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number text too large or too small for a double: infinity of its sign, or zero.
double ParseOutOfRange(const std::string& text, std::size_t start, std::size_t end) {
  const std::string number = text.substr(start, end - start);
  const bool negative = number[0] == '-';
  const bool tiny = number.find("e-") != std::string::npos || number.find("E-") != std::string::npos;
  if (tiny) return negative ? -0.0 : 0.0;
  return negative ? -HUGE_VAL : HUGE_VAL;
}

}  // namespace

std::string FormatSingle(float value) {
  if (std::isnan(value)) return " NaN";
  std::string text(1, std::signbit(value) && value != 0 ? '-' : ' ');
  if (std::isinf(value)) return text + "Inf";
  if (value == 0) return " 0";
  const Decimal d = ShortestDecimal(std::fabs(value));
  if (PlainDigitCount(d) <= kMaxDigits) {
    AppendPlainForm(text, d);
  } else {
    AppendExponentForm(text, d);
  }
  return text;
}

std::string PrintedNumberText(float value) { return FormatSingle(value) + " "; }

double ParseNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0;
  std::size_t end = i;
  // An exponent counts only when digits follow its letter (and optional sign).
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      end = j;
    }
  }
  // from_chars takes no leading plus sign.
  std::size_t from = start;
  if (text[from] == '+') ++from;
  double value = 0;
  const auto result = std::from_chars(text.data() + from, text.data() + end, value);
  if (result.ec == std::errc::result_out_of_range) return ParseOutOfRange(text, start, end);
  return value;
}

std::string UpperCaseString(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string TrimLeftSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string LeftString(const std::string& text, int count) {
  if (count <= 0) return {};
  return text.substr(0, static_cast<std::size_t>(count));
}

std::string RightString(const std::string& text, int count) {
  if (count <= 0) return {};
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(count));
  return text.substr(text.size() - n);
}

std::string CharToString(int code) { return std::string(1, static_cast<char>(code & 0xFF)); }

}  // namespace rt
