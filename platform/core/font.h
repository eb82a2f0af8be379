// The 8 x 16 font of the text grid: all 256 glyphs of code page 437, one byte per pixel
// row with the leftmost pixel in the highest bit. The table is generated at build time
// from the system's console font (tools/font).
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/types.h"

namespace rt {

inline constexpr int kGlyphCount = 256;
static_assert(kCellWidth == 8, "a glyph row is one byte");

using GlyphRows = std::array<std::uint8_t, kCellHeight>;
using GlyphTable = std::array<GlyphRows, kGlyphCount>;

extern const GlyphTable kFontGlyphs;

inline const GlyphRows& GlyphOf(std::uint8_t code) { return kFontGlyphs[code]; }

// Whether pixel (x, y) of the glyph of `code` is set (x 0..7 from the left, y 0..15).
inline bool GlyphPixel(std::uint8_t code, int x, int y) {
  return (kFontGlyphs[code][y] >> (kCellWidth - 1 - x)) & 1u;
}

}  // namespace rt
