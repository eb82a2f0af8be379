// Number text, number parsing and the byte-string helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/strings.h"

namespace {

TEST(NumberText, Forms) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      // whole numbers, with the blank that stands for a plus sign
      {0.0f, " 0"}, {-0.0f, " 0"}, {3.0f, " 3"}, {-1.0f, "-1"}, {10.0f, " 10"}, {-2.0f, "-2"},
      {20.0f, " 20"}, {1234567.0f, " 1234567"}, {9999999.0f, " 9999999"}, {-5745664.0f, "-5745664"},
      // fractions: no zero before the point, no trailing zeros
      {0.5f, " .5"}, {-0.25f, "-.25"}, {0.1f, " .1"}, {1.1f, " 1.1"}, {100.5f, " 100.5"},
      {0.15f, " .15"}, {123456.7f, " 123456.7"}, {0.001f, " .001"}, {1e-7f, " .0000001"},
      {0.05f, " .05"}, {-1.5f, "-1.5"},
      // at most 7 significant digits, rounded
      {1.0f / 3.0f, " .3333333"}, {2.0f / 3.0f, " .6666667"}, {1234567.5f, " 1234568"},
      {3.14159265f, " 3.141593"}, {-0.123456789f, "-.1234568"},
      // exponent form when the plain form would need more than 7 digits
      {10000000.0f, " 1E+07"}, {12345678.0f, " 1.234568E+07"}, {-16777216.0f, "-1.677722E+07"},
      {1.5e-7f, " 1.5E-07"}, {1.234568e-8f, " 1.234568E-08"}, {1.0f / 810.0f, " 1.234568E-03"},
      {-2.5e-10f, "-2.5E-10"}, {1e20f, " 1E+20"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1E-45"},  // shortest form that reads back
  };
  // Every case must match the expected text exactly, including the leading blank on values that
  // are not negative.
  for (const auto& c : cases) EXPECT_EQ(rt::FormatSingle(c.value), c.text) << c.value;
}

TEST(NumberText, WholeNumbersReadAsTheirDigits) {
  // Walks from -1000000 to 1000000 in steps of 997; each whole number must print as its plain
  // decimal digits, with a blank in front of those that are not negative.
  for (int v = -1000000; v <= 1000000; v += 997) {
    const std::string digits = std::to_string(v);
    EXPECT_EQ(rt::FormatSingle(static_cast<float>(v)), v < 0 ? digits : " " + digits);
  }
}

// Counts the digits before any 'E', skipping leading zeros and leaving out the sign, the blank and
// the point; " .001" counts 1, " 100.5" counts 4 and " 1.234568E+07" counts 7.
int SignificantDigits(const std::string& text) {
  std::string digits;
  for (const char c : text.substr(0, text.find('E')))
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
  return static_cast<int>(digits.size());
}

TEST(NumberText, AtMostSevenDigitsAndNearest) {
  // The value builds up by float steps of 0.0173; the printed text must use no more than 7 digits
  // and must read back within 5e-7 of the value.
  for (float v = -3.0f; v <= 3.0f; v += 0.0173f) {
    const std::string text = rt::FormatSingle(v);
    EXPECT_LE(SignificantDigits(text), 7) << text;
    EXPECT_NEAR(rt::ParseNumber(text), v, 5e-7) << text;  // half a unit of the 7th digit
  }
}

TEST(NumberText, NumbersOfSevenDigitsReadBackAsThemselves) {
  for (int i = -9999999; i <= 9999999; i += 99991) {
    for (const int scale : {1, 1000, 10000000}) {
      // The three scales give whole numbers, numbers with three decimals, and fractions below 1,
      // all with at most 7 significant digits, and each must read back to exactly the same float.
      const float v = static_cast<float>(static_cast<double>(i) / scale);
      EXPECT_EQ(static_cast<float>(rt::ParseNumber(rt::FormatSingle(v))), v) << rt::FormatSingle(v);
    }
  }
}

TEST(NumberText, PrintedOnItsOwnIsFollowedByOneBlank) {
  // The number's own text followed by exactly one blank.
  EXPECT_EQ(rt::PrintedNumberText(3.0f), " 3 ");
  EXPECT_EQ(rt::PrintedNumberText(-1.0f), "-1 ");
  EXPECT_EQ(rt::PrintedNumberText(0.5f), " .5 ");
}

TEST(NumberText, WithoutLeadingBlank) {
  EXPECT_EQ(rt::TrimLeftSpaces(rt::FormatSingle(12.0f)), "12");
  EXPECT_EQ(rt::TrimLeftSpaces(rt::FormatSingle(-3.0f)), "-3");
  // Removing the leading blank lets a number be spliced into a file name.
  EXPECT_EQ("alukset/a" + rt::TrimLeftSpaces(rt::FormatSingle(50.0f)) + ".png", "alukset/a50.png");
}

// Leading blanks and tabs are skipped and the longest valid number at the start is read, so
// trailing junk and an exponent with no digits are ignored; hex, "inf", "nan" and text that does
// not start with a number read as 0, and a value out of range turns into an infinity or 0.
TEST(ParseNumber, Forms) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1", 1}, {"9", 9}, {"0", 0}, {" 42", 42}, {"  -3.5", -3.5}, {"\t8", 8}, {"+7", 7},
      {".5", 0.5}, {"-.25", -0.25}, {"5.", 5}, {" 1E+07", 1e7}, {"1e3", 1000}, {"2.5E-1", 0.25},
      {"12abc", 12}, {"1 2", 1}, {"3-4", 3}, {"1E", 1}, {"1E+", 1}, {"7e-x", 7},
      {"", 0}, {"   ", 0}, {"abc", 0}, {"-", 0}, {".", 0}, {"+.", 0}, {"E5", 0},
      {"0x10", 0}, {"inf", 0}, {"nan", 0}, {"--1", 0},
      {"1e999", inf}, {"-1e999", -inf}, {"1e-999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumber, DigitKeys) {
  // Each one-character digit string reads as that digit's value.
  for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(rt::ParseNumber(std::string(1, d)), d - '0');
}

// Only the letters a to z change; the characters next to them in ASCII, such as backtick and '{',
// and bytes above 127 stay as they are.
TEST(Strings, UpperCaseChangesOnlyAToZ) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Ace", "ACE"}, {"", ""}, {"abcxyz", "ABCXYZ"}, {"`{@[", "`{@["},
      {"p\x84\x94", "P\x84\x94"}, {"\x8E\x99", "\x8E\x99"}, {"ab 12!", "AB 12!"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::UpperCaseString(c.in), c.out) << c.in;
}

// Only the ' ' character is removed; a leading tab is kept.
TEST(Strings, TrimLeftSpacesRemovesOnlyLeadingBlanks) {
  const struct {
    std::string in, out;
  } cases[] = {{" 3", "3"}, {"   a b ", "a b "}, {"\t3", "\t3"}, {"   ", ""}, {"", ""}, {"x", "x"}};
  for (const auto& c : cases) EXPECT_EQ(rt::TrimLeftSpaces(c.in), c.out) << '"' << c.in << '"';
}

// A count longer than the string gives the whole string, and a count of zero or below gives an
// empty string.
TEST(Strings, LeftAndRight) {
  const struct {
    int count;
    std::string left, right;
  } cases[] = {
      {0, "", ""}, {1, "h", "o"}, {3, "hel", "llo"}, {5, "hello", "hello"}, {9, "hello", "hello"},
      {-1, "", ""}, {-100, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::LeftString("hello", c.count), c.left) << c.count;
    EXPECT_EQ(rt::RightString("hello", c.count), c.right) << c.count;
  }
  EXPECT_EQ(rt::LeftString("", 3), "");
  EXPECT_EQ(rt::RightString("", 3), "");
  // Bytes, not characters: a byte 0 or 255 counts like any other.
  const std::string bytes("a\0\xFF" "b", 4);
  EXPECT_EQ(rt::RightString(bytes, 3), bytes.substr(1));
  EXPECT_EQ(rt::LeftString(bytes, 2), bytes.substr(0, 2));
}

TEST(Strings, CharToStringGivesOneByte) {
  for (const int code : {0, 13, 65, 132, 142, 148, 255}) {
    const std::string s = rt::CharToString(code);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), code);
  }
  EXPECT_EQ(rt::CharToString(142) + "k", "\x8Ek");
  // The result shows that only the low byte of the code is kept: 256 + 'A' gives "A".
  EXPECT_EQ(rt::CharToString(256 + 'A'), "A");
}

}  // namespace
