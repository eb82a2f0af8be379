// The copy-only floor of a game frame: the drawing a frame does with every blend replaced
// by memset / memcpy of the same rows (clear 1280 x 720, the 800 x 600 background, eight
// 32 x 32 sprites, twenty 12-glyph texts, a few box outlines). Benchmarks of real frames
// measure themselves against it in the same run.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench_floor {

struct FloorFrame {
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr int kFieldWidth = 800, kFieldHeight = 600, kFieldLeft = 240, kFieldTop = 60;
  static constexpr int kSprite = 32, kSprites = 8;
  static constexpr int kTexts = 20, kTextCells = 12, kCellWidth = 8, kCellHeight = 16;
  static constexpr int kBoxes = 10, kBoxSize = 36;

  std::vector<std::uint32_t> screen = std::vector<std::uint32_t>(kWidth * kHeight);
  std::vector<std::uint32_t> background =
      std::vector<std::uint32_t>(kFieldWidth * kFieldHeight, 0xFF203040u);
  std::vector<std::uint32_t> sheet = std::vector<std::uint32_t>(4 * kSprite * kSprite, 0xFF808080u);

  std::uint32_t* Row(int y) { return screen.data() + static_cast<std::size_t>(y) * kWidth; }

  void Draw() {
    std::memset(screen.data(), 0, screen.size() * sizeof(std::uint32_t));
    for (int y = 0; y < kFieldHeight; ++y) {
      std::memcpy(Row(kFieldTop + y) + kFieldLeft, background.data() + y * kFieldWidth,
                  kFieldWidth * sizeof(std::uint32_t));
    }
    for (int s = 0; s < kSprites; ++s) {
      const int x = 300 + 80 * s, y = 150 + 50 * s;
      for (int r = 0; r < kSprite; ++r) {
        std::memcpy(Row(y + r) + x, sheet.data() + r * 4 * kSprite + kSprite,
                    kSprite * sizeof(std::uint32_t));
      }
    }
    for (int t = 0; t < kTexts; ++t) {
      const int x = 8 * (4 + 6 * (t % 10)), y = 16 * (2 + 20 * (t / 10));
      for (int r = 0; r < kCellHeight; ++r) {
        std::memset(Row(y + r) + x, 0xFC, kTextCells * kCellWidth * sizeof(std::uint32_t));
      }
    }
    for (int b = 0; b < kBoxes; ++b) {
      const int x = 260 + 70 * b, y = 100 + 40 * b;
      std::memset(Row(y) + x, 0xFF, kBoxSize * sizeof(std::uint32_t));
      std::memset(Row(y + kBoxSize - 1) + x, 0xFF, kBoxSize * sizeof(std::uint32_t));
      for (int r = 1; r < kBoxSize - 1; ++r) Row(y + r)[x] = Row(y + r)[x + kBoxSize - 1] = ~0u;
    }
  }
};

}  // namespace bench_floor
