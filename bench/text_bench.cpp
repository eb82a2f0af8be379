// Printing cost: the heads-up texts a game frame prints (up to eight times a frame, once per
// player), a glyph in each colour mode, and the copy floor of the same cells.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/core/text_draw.h"

namespace {

rt::Image Screen() {
  return rt::Image(rt::kScreenWidth, rt::kScreenHeight, 0xFF202020u);
}

// One glyph in the text colour on a transparent background, the heads-up case.
void BM_GlyphTextOnly(benchmark::State& state) {
  rt::Image image = Screen();
  for (auto _ : state) {
    rt::DrawGlyph(image, 3, 80, 'Z', 0xFFFCFCFCu, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GlyphTextOnly);

void BM_GlyphBothOpaque(benchmark::State& state) {
  rt::Image image = Screen();
  for (auto _ : state) {
    rt::DrawGlyph(image, 3, 80, 'Z', 0xFFFCFCFCu, 0xFF000000u);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GlyphBothOpaque);

void BM_GlyphHalfTransparent(benchmark::State& state) {
  rt::Image image = Screen();
  for (auto _ : state) {
    rt::DrawGlyph(image, 3, 80, 'Z', 0x80FCFCFCu, 0x40000000u);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GlyphHalfTransparent);

// The copy floor of one cell: 16 rows of 8 pixels copied.
void BM_CellCopyFloor(benchmark::State& state) {
  rt::Image image = Screen();
  const rt::Color cell[rt::kCellWidth] = {};
  for (auto _ : state) {
    for (int y = 0; y < rt::kCellHeight; ++y) std::memcpy(image.MutableRow(32 + y) + 632, cell, sizeof cell);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CellCopyFloor);

// Eight players' heads-up texts: round counter, title, menu hint and eight score lines, eight
// times (the frame redraws them once per player).
void BM_HudTextsOfAnEightPlayerFrame(benchmark::State& state) {
  rt::Image image = Screen();
  image.text.backColor = 0;
  const struct {
    int row, column;
    const char* text;
  } texts[] = {{3, 80, "12/20"},       {4, 76, "SELVANOZIRPA"}, {43, 76, "VALIKKO (ESC)"},
               {3, 32, "PELAAJA1: 3"}, {3, 118, "PELAAJA2:-1"}, {43, 32, "PELAAJA3: 10"},
               {43, 118, "PELAAJA4: 0"}, {3, 52, "PELAAJA5: 7"}, {3, 98, "PELAAJA6: 2"},
               {43, 52, "PELAAJA7: 1"}, {43, 98, "PELAAJA8: 4"}};
  for (auto _ : state) {
    for (int pass = 0; pass < 8; ++pass) {
      for (const auto& t : texts) {
        image.text.row = t.row;
        image.text.column = t.column;
        rt::PrintText(image, t.text, true);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HudTextsOfAnEightPlayerFrame);

}  // namespace

BENCHMARK_MAIN();
