// The blend rule: exact corners, rounding, and the vector loops agreeing with it bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/blend.h"

namespace rt {
namespace {

// Packs four 8-bit values with alpha in the top byte, so Argb(0x80, 0xFF, 0, 0) is 0x80FF0000; a
// value above 255 would spill into the next channel.
constexpr Color Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

TEST(Blend, CornerCasesAreExact) {
  const struct {
    Color dst, src, expected;
    const char* what;
  } cases[] = {
      {0xFF123456, 0x00FFFFFF, 0xFF123456, "alpha 0 leaves an opaque pixel"},
      {0x00123456, 0x00ABCDEF, 0x00123456, "alpha 0 leaves a transparent pixel, colour and all"},
      {0x7F123456, 0x00000000, 0x7F123456, "alpha 0 leaves a half pixel"},
      {0x00000000, 0xFFABCDEF, 0xFFABCDEF, "alpha 255 replaces a transparent pixel"},
      {0x80FFFFFF, 0xFF000000, 0xFF000000, "alpha 255 replaces a half pixel"},
      {0xFF000000, 0x80FFFFFF, 0xFF808080, "half white over opaque black"},
      {0xFFFFFFFF, 0x80000000, 0xFF7F7F7F, "half black over opaque white"},
      {0x00000000, 0x80FF0000, 0x80FF0000, "over nothing the colour stays unpremultiplied"},
      {0x800000FF, 0x80FF0000, 0xC0AA0055, "half red over half blue: alpha 192, halves rounded up"},
      {0xFF102030, 0x01FFFFFF, 0xFF112131, "the faintest alpha still moves a channel by rounding"},
  };
  // Worked case, half red over half blue: the destination's weight is round(128 × 127 / 255) = 64,
  // so alpha is 128 + 64 = 192 (0xC0), red is 255 × 128 / 192 = 170 (0xAA) and blue is 255 × 64 /
  // 192 = 85 (0x55).
  for (const auto& c : cases) EXPECT_EQ(BlendPixel(c.dst, c.src), c.expected) << c.what;
}

TEST(Blend, AlphaAndChannelsAreTheExactValuesRounded) {
  for (std::uint32_t sa = 0; sa <= 255; ++sa) {
    for (std::uint32_t da = 0; da <= 255; ++da) {
      for (const auto& [sc, dc] : {std::pair{0u, 255u}, {255u, 0u}, {77u, 200u}, {13u, 13u}}) {
        const Color out = BlendPixel(Argb(da, dc, dc, dc), Argb(sa, sc, sc, sc));
        // The blend still runs for alpha 0, but only its checks are skipped: with alpha 0 and a
        // clear destination the weighted mean below would divide by zero, and the corner cases
        // already cover alpha 0.
        if (sa == 0) continue;
        // dw is the destination's share of the result's alpha, what the source leaves of it,
        // rounded; e.g. sa 128 over da 255 gives 127, for an alpha of 255.
        const double dw = std::round(da * (255.0 - sa) / 255.0);
        ASSERT_EQ(AlphaOf(out), sa + dw) << sa << " " << da;
        // The exact channel is the mean of both channels weighted by sa and dw, unpremultiplied;
        // the output may differ by at most half a step.
        const double exact = (sc * double(sa) + dc * dw) / (sa + dw);
        ASSERT_LE(std::abs(double(out & 0xFF) - exact), 0.5) << sa << " " << da << " " << sc << " " << dc;
        if (da == 255) {
          // With da 255, dw is exactly 255 − sa, so the alphas always sum to 255.
          ASSERT_EQ(AlphaOf(out), 255u) << "an opaque destination stays opaque";
        }
      }
    }
  }
}

// Every (source alpha, destination alpha) pair with a spread of channel values.
std::vector<std::pair<Color, Color>> AllAlphaPairs() {
  std::vector<std::pair<Color, Color>> pairs;
  // A fixed seed gives the same pairs on every run, so a failing pair can be reproduced.
  std::mt19937 random(7);
  for (std::uint32_t sa = 0; sa <= 255; ++sa) {
    for (std::uint32_t da = 0; da <= 255; ++da) {
      const Color rgb1 = random() & 0xFFFFFF, rgb2 = random() & 0xFFFFFF;
      pairs.emplace_back((da << 24) | rgb1, (sa << 24) | rgb2);
    }
  }
  for (const Color extreme : {0x00000000u, 0x00FFFFFFu}) {
    // XOR with 0xFFFFFF flips the colour, putting a white source over black and a black source
    // over white at every source alpha, to test rounding at the channel extremes.
    for (std::uint32_t sa = 0; sa <= 255; ++sa) pairs.emplace_back(0xFF000000u | extreme, (sa << 24) | (extreme ^ 0xFFFFFF));
  }
  return pairs;
}

TEST(Blend, VectorLoopsAndTheSinglePixelFormMatchTheRuleBitForBit) {
  const auto pairs = AllAlphaPairs();
  std::vector<Color> dst, src, expected;
  for (const auto& [d, s] : pairs) {
    dst.push_back(d);
    src.push_back(s);
    expected.push_back(BlendPixel(d, s));
    // BlendOne must give BlendPixel's result for each pair.
    ASSERT_EQ(BlendOne(d, s), expected.back()) << std::hex << d << " " << s;
  }
  // Odd lengths and offsets exercise the loops' heads and tails as well.
  for (const int offset : {0, 1, 3}) {
    std::vector<Color> row(dst.begin() + offset, dst.end());
    BlendRow(row.data(), src.data() + offset, static_cast<int>(row.size()));
    ASSERT_TRUE(std::equal(row.begin(), row.end(), expected.begin() + offset)) << "BlendRow, offset " << offset;
    // BlendRow blended the row in place, so it is refilled before DrawSourceRow is checked.
    row.assign(dst.begin() + offset, dst.end());
    DrawSourceRow(row.data(), src.data() + offset, static_cast<int>(row.size()));
    ASSERT_TRUE(std::equal(row.begin(), row.end(), expected.begin() + offset)) << "DrawSourceRow, offset " << offset;
  }
  // One colour over destinations of every alpha, for every alpha of the colour.
  std::mt19937 random(9);
  std::vector<Color> under;
  for (std::uint32_t da = 0; da <= 255; ++da) {
    // Five random destinations for each alpha, 1280 pixels in all.
    for (int i = 0; i < 5; ++i) under.push_back((da << 24) | (random() & 0xFFFFFF));
  }
  for (std::uint32_t sa = 0; sa <= 255; ++sa) {
    const Color color = (sa << 24) | 0x3C9F01;
    std::vector<Color> row = under;
    BlendSpan(row.data(), static_cast<int>(row.size()), color);
    for (std::size_t i = 0; i < row.size(); ++i) ASSERT_EQ(row[i], BlendPixel(under[i], color)) << sa << " " << i;
  }
}

TEST(Blend, SourceRowsWithRunsOfEveryKind) {
  // Runs of invisible, opaque and partial pixels of many lengths, as sprites have them.
  std::mt19937 random(11);
  std::vector<Color> src, dst;
  while (src.size() < 5000) {
    const int kind = random() % 3;
    const int length = 1 + random() % 40;
    for (int i = 0; i < length; ++i) {
      // Partial alphas are 1 to 254, so a partial run never contains an invisible or opaque pixel.
      const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : 1 + random() % 254;
      src.push_back((alpha << 24) | (random() & 0xFFFFFF));
      // The destinations are random in all 32 bits, alpha included.
      dst.push_back(random());
    }
  }
  std::vector<Color> row = dst;
  DrawSourceRow(row.data(), src.data(), static_cast<int>(row.size()));
  for (std::size_t i = 0; i < row.size(); ++i) ASSERT_EQ(row[i], BlendPixel(dst[i], src[i])) << i;
}

TEST(Blend, FillWritesWithoutBlending) {
  // Short fills, and fills large enough for the string store, which must stop exactly.
  for (const std::size_t length : {std::size_t{37}, std::size_t{40001}}) {
    // Alpha 0 and 0x80 colours would change under a blend, so equality proves the pixels were
    // stored without blending.
    for (const Color color : {0x00000000u, 0xFFFFFFFFu, 0x80402010u, 0x12121212u}) {
      // One 0xDEADBEEF guard pixel on each side of the span catches any write before the start or
      // past the end.
      std::vector<Color> row(length + 2, 0xDEADBEEF);
      FillPixels(row.data() + 1, length, color);
      ASSERT_EQ(row.front(), 0xDEADBEEFu);
      ASSERT_EQ(row.back(), 0xDEADBEEFu);
      for (std::size_t i = 1; i <= length; ++i) ASSERT_EQ(row[i], color) << length << " " << i;
    }
  }
}

}  // namespace
}  // namespace rt
