/*
 * Checks that rt::RoundToInt sends halves to the even neighbour, that the color builders clamp
 * out-of-range components, and that a color survives a trip through a float.
 */
#include <gtest/gtest.h>

#include "platform/core/types.h"

TEST(NumberRules, RoundToIntTiesToEven) {
  const struct { double in; int out; } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
  for (const auto& c : cases) EXPECT_EQ(rt::RoundToInt(c.in), c.out) << c.in;
}

TEST(Colors, MakeRgbaClampsComponents) {
  EXPECT_EQ(rt::MakeRgb(255, 255, 255), 0xFFFFFFFFu);
  EXPECT_EQ(rt::MakeRgba(300, -5, 128, 400), 0xFFFF0080u);
  EXPECT_EQ(rt::ColorFromSingle(rt::SingleFromColor(0xFFA85400u)), 0xFFA85400u);
  EXPECT_EQ(rt::SingleFromColor(0xFFA85400u), -5745664.0f);
}
