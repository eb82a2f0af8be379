// Glyph cells, cursor movement, wrapping and scrolling on an image's text grid.
#include "platform/core/text_draw.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/blend.h"
#include "platform/core/font.h"

namespace rt {
namespace {

// For each glyph row byte, one all-ones or all-zeros word per pixel: selecting between the
// text and the background colour becomes a branch-free mask the compiler can vectorise.
using PixelMasks = std::array<std::array<Color, kCellWidth>, kGlyphCount>;
constexpr PixelMasks kPixelMasks = [] {
  PixelMasks masks{};
  for (int bits = 0; bits < kGlyphCount; ++bits) {
    for (int x = 0; x < kCellWidth; ++x) {
      masks[bits][x] = ((bits >> (kCellWidth - 1 - x)) & 1) ? 0xFFFFFFFFu : 0u;
    }
  }
  return masks;
}();

enum class GlyphMode { Nothing, BothOpaque, OpaqueTextOnly, Blend };

GlyphMode ModeFor(Color text, Color back) {
  if (IsInvisible(text) && IsInvisible(back)) return GlyphMode::Nothing;
  if (IsOpaque(text) && IsOpaque(back)) return GlyphMode::BothOpaque;
  if (IsOpaque(text) && IsInvisible(back)) return GlyphMode::OpaqueTextOnly;
  return GlyphMode::Blend;
}

}  // namespace

bool CellInGrid(const Image& image, int row, int column) {
  return row >= 1 && row <= image.textRows() && column >= 1 && column <= image.textColumns();
}

int LastScrollRow(const Image& image) { return std::max(1, image.textRows() - 1); }

namespace {

// One glyph row as one vector of eight pixels. Written as a plain loop of eight, GCC
// vectorises it at -O2 but at -O3 unrolls it into eight scalar read-modify-writes first,
// at twice the cost; the vector form is the same code at every optimisation level.
using GlyphRowLanes = std::uint32_t __attribute__((vector_size(kCellWidth * sizeof(Color))));

// Lanes pass by reference only: as values they would depend on the calling convention.
inline void LoadLanes(GlyphRowLanes& lanes, const Color* pixels) { std::memcpy(&lanes, pixels, sizeof lanes); }

// One glyph row of eight pixels; `Mode` is fixed per glyph so each row is branch-free.
template <GlyphMode Mode>
inline void DrawGlyphRow(Color* __restrict p, const Color* __restrict maskRow, Color text, Color back) {
  if constexpr (Mode == GlyphMode::Blend) {
    for (int x = 0; x < kCellWidth; ++x) p[x] = BlendPixel(p[x], maskRow[x] ? text : back);
  } else {
    GlyphRowLanes mask, under;
    LoadLanes(mask, maskRow);
    if constexpr (Mode == GlyphMode::BothOpaque) {
      under = GlyphRowLanes{} + back;
    } else {
      LoadLanes(under, p);
    }
    const GlyphRowLanes textLanes = GlyphRowLanes{} + text;
    const GlyphRowLanes result = (textLanes & mask) | (under & ~mask);
    std::memcpy(p, &result, sizeof result);
  }
}

template <GlyphMode Mode>
void DrawGlyphRows(Image& image, int x0, int y0, const GlyphRows& glyph, Color text, Color back) {
  Color* p = image.MutableRow(y0) + x0;
  for (int y = 0; y < kCellHeight; ++y, p += image.width()) {
    if (Mode == GlyphMode::OpaqueTextOnly && glyph[y] == 0) continue;  // nothing set in this row
    DrawGlyphRow<Mode>(p, kPixelMasks[glyph[y]].data(), text, back);
  }
}

}  // namespace

void DrawGlyph(Image& image, int row, int column, std::uint8_t code, Color text, Color back) {
  const GlyphRows& glyph = GlyphOf(code);
  const int x0 = (column - 1) * kCellWidth;
  const int y0 = (row - 1) * kCellHeight;
  switch (ModeFor(text, back)) {
    case GlyphMode::Nothing:
      return;
    case GlyphMode::BothOpaque:
      DrawGlyphRows<GlyphMode::BothOpaque>(image, x0, y0, glyph, text, back);
      break;
    case GlyphMode::OpaqueTextOnly:
      DrawGlyphRows<GlyphMode::OpaqueTextOnly>(image, x0, y0, glyph, text, back);
      break;
    case GlyphMode::Blend:
      DrawGlyphRows<GlyphMode::Blend>(image, x0, y0, glyph, text, back);
      break;
  }
  // The blend keeps an opaque pixel opaque, so printing never changes image.opaque.
}

void ClearTextRow(Image& image, int row) {
  if (row < 1 || row > image.textRows()) return;
  const Color back = image.text.backColor;
  FillPixels(image.MutableRow((row - 1) * kCellHeight), static_cast<std::size_t>(image.width()) * kCellHeight, back);
  if (!IsOpaque(back)) image.opaque = false;
}

void ScrollTextRows(Image& image) {
  const int last = LastScrollRow(image);
  const std::size_t width = static_cast<std::size_t>(image.width());
  const std::size_t movedPixelRows = static_cast<std::size_t>(last - 1) * kCellHeight;
  if (movedPixelRows > 0) {
    std::memmove(image.MutableRow(0), image.row(kCellHeight), width * movedPixelRows * sizeof(Color));
  }
  ClearTextRow(image, last);
}

TextCell NextGlyphCell(const Image& image) {
  if (image.text.column <= image.textColumns()) return {image.text.row, image.text.column};
  return {std::min(image.text.row + 1, LastScrollRow(image)), 1};
}

void TextLineEnd(Image& image) {
  const int last = LastScrollRow(image);
  if (image.text.row < last) {
    ++image.text.row;
  } else {
    ScrollTextRows(image);
    image.text.row = last;
  }
  image.text.column = 1;
}

void PrintText(Image& image, std::string_view text, bool lineEnd) {
  if (image.textRows() < 1 || image.textColumns() < 1) return;
  const Color textColor = image.text.textColor;
  const Color backColor = image.text.backColor;
  for (const char byte : text) {
    if (image.text.column > image.textColumns()) TextLineEnd(image);
    DrawGlyph(image, image.text.row, image.text.column, static_cast<std::uint8_t>(byte), textColor,
              backColor);
    ++image.text.column;
  }
  if (lineEnd) TextLineEnd(image);
}

}  // namespace rt
