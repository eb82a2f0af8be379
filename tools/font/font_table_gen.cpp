// Turns a PSF1 console font of 256 glyphs of 8 x 16 pixels into a C++ source file holding
// the glyph table of the runtime's text grid. Checks that the file really is such a font in
// code page 437 order (through its Unicode table) and fails loudly when it is not.
//
// Usage: font_table_gen <font.psf> <output.cpp> [<name of the original file>]
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kPsf1Magic0 = 0x36;
constexpr std::uint8_t kPsf1Magic1 = 0x04;
constexpr std::uint8_t kMode512Glyphs = 0x01;
constexpr std::uint8_t kModeHasTable = 0x02;
constexpr std::size_t kHeaderSize = 4;
constexpr int kGlyphCount = 256;
constexpr int kGlyphHeight = 16;
constexpr std::uint16_t kTableSeparator = 0xFFFF;
constexpr std::uint16_t kSequenceStart = 0xFFFE;

// Code page 437 bytes whose Unicode meaning proves the glyph order: the Finnish letters the
// game prints, and a few box and block characters.
const std::map<int, std::uint16_t> kCp437Checks = {
    {132, 0x00E4},  // a with diaeresis
    {142, 0x00C4},  // A with diaeresis
    {148, 0x00F6},  // o with diaeresis
    {153, 0x00D6},  // O with diaeresis
    {196, 0x2500},  // box drawing light horizontal
    {219, 0x2588},  // full block
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "font_table_gen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return Fail("usage: font_table_gen <font.psf> <output.cpp> [<original name>]");
  const std::string inPath = argv[1];
  std::ifstream in(inPath, std::ios::binary);
  if (!in) return Fail("cannot open " + inPath);
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), {}};

  const std::size_t glyphBytes = static_cast<std::size_t>(kGlyphCount) * kGlyphHeight;
  if (data.size() < kHeaderSize || data[0] != kPsf1Magic0 || data[1] != kPsf1Magic1) {
    return Fail(inPath + ": not a PSF1 font (bad magic)");
  }
  const std::uint8_t mode = data[2];
  if (mode & kMode512Glyphs) return Fail(inPath + ": has 512 glyphs, 256 expected");
  if (data[3] != kGlyphHeight) return Fail(inPath + ": glyphs are " + std::to_string(data[3]) + " rows high, 16 expected");
  if (data.size() < kHeaderSize + glyphBytes) return Fail(inPath + ": too short for 256 glyphs of 8 x 16");
  if (!(mode & kModeHasTable)) return Fail(inPath + ": no Unicode table, so the code page 437 order cannot be checked");

  // The Unicode table: for each glyph, its code points, then 0xFFFF.
  std::vector<std::set<std::uint16_t>> unicodeOf(kGlyphCount);
  std::size_t pos = kHeaderSize + glyphBytes;
  for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (pos + 2 > data.size()) return Fail(inPath + ": Unicode table ends early");
      const std::uint16_t value = static_cast<std::uint16_t>(data[pos] | (data[pos + 1] << 8));
      pos += 2;
      if (value == kTableSeparator) break;
      if (value == kSequenceStart) inSequence = true;
      if (!inSequence) unicodeOf[glyph].insert(value);
    }
  }
  for (int code = 0x20; code <= 0x7E; ++code) {
    if (!unicodeOf[code].count(static_cast<std::uint16_t>(code))) {
      return Fail(inPath + ": glyph " + std::to_string(code) + " is not the ASCII character of that code");
    }
  }
  for (const auto& [code, unicode] : kCp437Checks) {
    if (!unicodeOf[code].count(unicode)) {
      return Fail(inPath + ": glyph " + std::to_string(code) + " is not code page 437's character there");
    }
  }

  const std::string outPath = argv[2];
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot write " + outPath);
  out << "// Generated at build time by tools/font/font_table_gen from " << (argc == 4 ? argv[3] : inPath)
      << ".\n"
      << "#include \"platform/core/font.h\"\n\nnamespace rt {\n\n"
      << "const GlyphTable kFontGlyphs = {{\n";
  char hex[8];
  for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
    out << "    {{";
    for (int row = 0; row < kGlyphHeight; ++row) {
      std::snprintf(hex, sizeof hex, "0x%02X", data[kHeaderSize + glyph * kGlyphHeight + row]);
      out << hex << (row + 1 < kGlyphHeight ? "," : "");
    }
    out << "}},  // " << glyph << "\n";
  }
  out << "}};\n\n}  // namespace rt\n";
  out.close();
  if (!out) return Fail("writing " + outPath + " failed");
  return 0;
}
