// The comet and the shooting stars of the results screen, drawn on an opaque black screen
// so that a white pixel blended once shows its alpha in each colour channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/screens.h"
#include "platform/headless/headless_host.h"

namespace game {
namespace {

class CometTest : public ::testing::Test {
 protected:
  CometTest() {
    const rt::Handle screen = runtime.NewImage(rt::kScreenWidth, rt::kScreenHeight);
    runtime.SetScreenImage(screen);
    runtime.SetDestination(rt::kScreen);
    g.s.fieldLeft = 240;
    g.s.fieldRight = 1040;
    g.s.fieldTop = 60;
    g.s.fieldBottom = 660;
    runtime.SeedRandom(4242);
  }
  void ClearToBlack() { runtime.ClearImage(); }  // a new image's background: opaque black
  // One frame as the results screen draws it, on a fresh black screen.
  void Frame() {
    ClearToBlack();
    DrawResultsAnimation(g);
  }
  int Red(int x, int y) {
    const rt::Image& screen = *runtime.images().Screen();
    if (x < 0 || y < 0 || x >= screen.width() || y >= screen.height()) return 0;
    return (screen.row(y)[x] >> 16) & 0xFF;
  }

  rt::HeadlessHost host;
  rt::Runtime runtime{host};
  Game g{runtime, GameState{}};
};

TEST_F(CometTest, StartsRightOfThePlayfieldOnARandomRow) {
  for (int run = 0; run < 200; ++run) {
    StartResultsAnimation(g);
    EXPECT_EQ(g.s.cometX, 1140);
    EXPECT_GE(g.s.cometY, 61);
    EXPECT_LE(g.s.cometY, 660);
    EXPECT_EQ(g.s.cometY, std::floor(g.s.cometY));
    EXPECT_EQ(g.s.cometRadius, 4);
    EXPECT_EQ(g.s.starPhase, 0);
  }
}

TEST_F(CometTest, HeadPositionByFrame) {
  StartResultsAnimation(g);
  const struct {
    int frame;
    float headX;
  } cases[] = {{1, 1138}, {44, 1052}, {450, 240}, {569, 2}, {570, 2}, {700, 2}};
  int drawn = 0;
  for (const auto& c : cases) {
    while (drawn < c.frame) {
      DrawResultsAnimation(g);
      ++drawn;
    }
    EXPECT_EQ(g.s.cometX, c.headX) << "frame " << c.frame;
  }
}

TEST_F(CometTest, NothingOfTheCometInsideThePlayfieldBeforeFrame44) {
  StartResultsAnimation(g);
  g.s.cometY = 400;
  const auto litLeftOfTheBorder = [&] {
    int lit = 0;
    for (int y = 380; y <= 420; ++y) {
      for (int x = 1000; x < 1040; ++x) lit += Red(x, y) > 0;
    }
    return lit;
  };
  for (int frame = 1; frame <= 44; ++frame) {
    g.s.starPhase = 2;  // a star under way far off the screen
    g.s.starX = -5000, g.s.starY = -5000, g.s.starDX = -1, g.s.starDY = -1;
    Frame();
    if (frame == 1) {
      EXPECT_EQ(Red(1138, 400), 255);  // the head, in the right-hand margin
    }
    if (frame < 44) {
      EXPECT_EQ(litLeftOfTheBorder(), 0) << "frame " << frame;
    }
  }
  EXPECT_GT(litLeftOfTheBorder(), 0) << "the outermost ring reaches x 1038 in frame 44";
}

TEST_F(CometTest, LastCometAtTheLeftEdgeThenNone) {
  StartResultsAnimation(g);
  g.s.cometY = 300;
  for (int frame = 1; frame < 569; ++frame) DrawResultsAnimation(g);
  g.s.starPhase = 0;
  Frame();  // frame 569: the head at x 2, cut off by the screen's edge
  EXPECT_EQ(g.s.cometX, 2);
  for (int x = 0; x <= 6; ++x) EXPECT_EQ(Red(x, 300), 255) << x;
  Frame();  // frame 570: no comet
  EXPECT_EQ(g.s.cometX, 2);
  for (int x = 0; x <= 6; ++x) EXPECT_EQ(Red(x, 300), 0) << x;
}

TEST_F(CometTest, SolidHeadAndFlickeringHaloRings) {
  for (int frame = 0; frame < 40; ++frame) {
    g.s.cometX = 602;
    g.s.cometY = 300;
    g.s.cometRadius = 4;
    Frame();
    for (int dx = -4; dx <= 4; ++dx) {
      for (int dy = -3; dy <= 3; ++dy) {
        if (dx * dx + dy * dy <= 9) {
          EXPECT_EQ(Red(600 + dx, 300 + dy), 255) << dx << "," << dy;
        }
      }
    }
    // The left end of ring i lies at x 600 - 4 - i on the head's row; nothing else reaches it.
    for (int i = 1; i <= 10; ++i) {
      const int red = Red(600 - 4 - i, 300);
      EXPECT_GE(red, 255 - 25 * i + 1) << "ring " << i;
      EXPECT_LE(red, std::min(255, 255 - 25 * i + 50)) << "ring " << i;
    }
    // Flattened: ring 10 reaches 9.8 pixels up and down, never 11.
    EXPECT_EQ(Red(600, 300 - 11), 0);
  }
}

TEST_F(CometTest, TailScattersAndFadesWithDistance) {
  for (int frame = 0; frame < 20; ++frame) {
    g.s.cometX = 402;
    g.s.cometY = 300;
    g.s.cometRadius = 4;
    g.s.starPhase = 2;  // keep a new star from starting in this frame
    g.s.starX = 0, g.s.starY = 0, g.s.starDX = -1, g.s.starDY = -1;  // its segment off screen
    Frame();
    // Beyond the halo each tail column stays within its jitter's rows, and a pixel the
    // tail reaches only once is no brighter than its alpha.
    for (int dx = 15; dx <= 255; ++dx) {
      const int a = dx / 4, b = dx / 8;
      const int top = 300 - 6 + (1 - b), bottom = 300 + 4 + (a - b);
      int lit = 0;
      for (int y = 250; y <= 350; ++y) {
        const int red = Red(400 + dx, y);
        lit += red > 0;
        if (y < top || y > bottom || dx >= 200) {
          EXPECT_EQ(red, 0) << dx << "," << y;
        }
      }
      // Eleven pixels a column: some of them always show while the alpha is high.
      if (dx <= 150) {
        EXPECT_GE(lit, 3) << dx;
      }
    }
    // Column 199 shows only where the jitter is 0, at alpha 1 per hit.
    for (int y = 250; y <= 350; ++y) {
      if (y < 294 || y > 304) {
        EXPECT_EQ(Red(599, y), 0) << y;
      } else {
        EXPECT_LE(Red(599, y), 11) << y;
      }
    }
  }
}

TEST_F(CometTest, ShootingStarsRunFiveFramesAndNeverOverlap) {
  g.s.cometX = 2;  // the comet has gone; stars go on
  int starts = 0, idleFrames = 0;
  for (int frame = 0; frame < 4000; ++frame) {
    const float before = g.s.starPhase;
    Frame();
    const float after = g.s.starPhase;
    if (before == 0) {
      ++idleFrames;
      ASSERT_TRUE(after == 0 || after == 2) << after;
      if (after == 2) {
        ++starts;
        ASSERT_GE(g.s.starX, 241);
        ASSERT_LE(g.s.starX, 1040);
        ASSERT_GE(g.s.starY, 61);
        ASSERT_LE(g.s.starY, 660);
        ASSERT_GE(std::fabs(g.s.starDX), 1);
        ASSERT_LE(std::fabs(g.s.starDX), 100);
        ASSERT_GE(std::fabs(g.s.starDY), 1);
        ASSERT_LE(std::fabs(g.s.starDY), 100);
      }
    } else {
      ASSERT_EQ(after, before == 5 ? 0 : before + 1);
    }
    // The segment of phase k runs from origin + k steps to origin + (k + 1) steps, its
    // alpha 255 - 15 k; its first end shows that alpha when it lies on the screen.
    const float k = before == 0 ? (after == 2 ? 1 : 0) : before;
    if (k > 0) {
      const int x0 = static_cast<int>(g.s.starX + g.s.starDX * k);
      const int y0 = static_cast<int>(g.s.starY + g.s.starDY * k);
      if (x0 >= 0 && x0 < 1280 && y0 >= 0 && y0 < 720) {
        EXPECT_EQ(Red(x0, y0), 255 - 15 * static_cast<int>(k)) << "phase " << k;
      }
      // The origin itself is never drawn.
      const int ox = static_cast<int>(g.s.starX), oy = static_cast<int>(g.s.starY);
      if (std::fabs(g.s.starDX) > 1 || std::fabs(g.s.starDY) > 1) {
        EXPECT_EQ(Red(ox, oy), 0);
      }
    }
  }
  // Half of the idle frames begin a star.
  EXPECT_NEAR(static_cast<double>(starts) / idleFrames, 0.5, 0.05);
}

}  // namespace
}  // namespace game
