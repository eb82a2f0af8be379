// Ships flying on by themselves and the three edge rules, frame by frame as the ship loop
// runs them (MoveShip, then ApplyEdgeRule), from the start positions of a two-player game.
#include <gtest/gtest.h>

#include "game/road.h"
#include "tests/scenario/scenario.h"

namespace {

using scenario::Scenario;

// The values of edgeMode that select each edge rule.
enum Mode : std::int16_t { kWrap = 1, kBounce = 2, kStop = 3 };

// One ship's position, velocity per frame and facing; the cases pair facing 1 with up, 2 with
// right, 3 with down and 4 with left.
struct Course {
  float x, y, dx, dy;
  std::int16_t dir;
};

struct FlightCase {
  const char* name;
  Mode mode;
  Course start;
  int frames;
  Course expected;
};

// Drives ship 1 of a two-player game by calling the move and edge steps directly, without running
// the frame loop.
class Flight : public ::testing::Test {
 protected:
  void SetUp() override { play.PrepareGame(2); }
  void Place(const Course& c) {
    auto& s = play.s();
    // Sets all five fields, so each case starts from its own course whatever the case before it
    // left behind.
    s.shipX[1] = c.x, s.shipY[1] = c.y, s.shipDX[1] = c.dx, s.shipDY[1] = c.dy, s.shipDir[1] = c.dir;
  }
  void Fly(int frames) {
    for (int i = 0; i < frames; ++i) {
      game::MoveShip(play.g, 1);
      game::ApplyEdgeRule(play.g, 1);
    }
  }
  Course Now() {
    auto& s = play.s();
    return {s.shipX[1], s.shipY[1], s.shipDX[1], s.shipDY[1], s.shipDir[1]};
  }
  Scenario play;
};

// Exact float comparison holds here because every value in the cases is a whole number and every
// step is 5.
void ExpectCourse(const Course& got, const Course& want, const std::string& name) {
  EXPECT_EQ(got.x, want.x) << name;
  EXPECT_EQ(got.y, want.y) << name;
  EXPECT_EQ(got.dx, want.dx) << name;
  EXPECT_EQ(got.dy, want.dy) << name;
  EXPECT_EQ(got.dir, want.dir) << name;
}

// Worked numbers: from y 160 at -5 per frame, 19 frames give 160 - 95 = 65, which wraps to 628 in
// that frame, and frame 20 gives 623. The same count puts the other wrap and bounce triggers at x
// 245, x 1003 and y 623. Stop right reaches 340 + 5 × 133 = 1005 before dx becomes 0.
TEST_F(Flight, EdgeRuleExamples) {
  const FlightCase cases[] = {
      // Wrap: the 19th frame reaches the zone and wraps in that same frame.
      {"wrap up 19", kWrap, {340, 160, 0, -5, 1}, 19, {340, 628, 0, -5, 1}},
      {"wrap up 20", kWrap, {340, 160, 0, -5, 1}, 20, {340, 623, 0, -5, 1}},
      {"wrap up 21", kWrap, {340, 160, 0, -5, 1}, 21, {340, 618, 0, -5, 1}},
      {"wrap down 19", kWrap, {908, 528, 0, 5, 3}, 19, {908, 65, 0, 5, 3}},
      {"wrap down 21", kWrap, {908, 528, 0, 5, 3}, 21, {908, 75, 0, 5, 3}},
      {"wrap left 19", kWrap, {340, 160, -5, 0, 4}, 19, {1008, 160, -5, 0, 4}},
      {"wrap left 21", kWrap, {340, 160, -5, 0, 4}, 21, {998, 160, -5, 0, 4}},
      {"wrap right 19", kWrap, {908, 528, 5, 0, 2}, 19, {245, 528, 5, 0, 2}},
      {"wrap right 20", kWrap, {908, 528, 5, 0, 2}, 20, {250, 528, 5, 0, 2}},
      // Just wrapped and steered back toward that edge: not moved, wrapped again.
      {"wrap 628 steered down", kWrap, {340, 628, 0, 5, 3}, 1, {340, 65, 0, 5, 3}},
      {"wrap 65 steered up", kWrap, {340, 65, 0, -5, 1}, 1, {340, 628, 0, -5, 1}},
      {"wrap 1008 steered right", kWrap, {1008, 160, 5, 0, 2}, 1, {245, 160, 5, 0, 2}},
      // Bounce.
      {"bounce down 19", kBounce, {908, 528, 0, 5, 3}, 19, {908, 623, 0, -5, 1}},
      {"bounce down 20", kBounce, {908, 528, 0, 5, 3}, 20, {908, 618, 0, -5, 1}},
      {"bounce up 19", kBounce, {340, 160, 0, -5, 1}, 19, {340, 65, 0, 5, 3}},
      {"bounce right", kBounce, {908, 528, 5, 0, 2}, 19, {1003, 528, -5, 0, 4}},
      {"bounce left", kBounce, {340, 160, -5, 0, 4}, 19, {245, 160, 5, 0, 2}},
      {"bounce 625 steered down", kBounce, {340, 625, 0, 5, 3}, 1, {340, 625, 0, -5, 1}},
      // Stop: the facing keeps pointing at the edge.
      {"stop down", kStop, {908, 528, 0, 5, 3}, 19, {908, 623, 0, 0, 3}},
      {"stop down later", kStop, {908, 528, 0, 5, 3}, 40, {908, 623, 0, 0, 3}},
      {"stop up", kStop, {340, 160, 0, -5, 1}, 19, {340, 65, 0, 0, 1}},
      {"stop right 132", kStop, {340, 160, 5, 0, 2}, 132, {1000, 160, 5, 0, 2}},
      {"stop right 133", kStop, {340, 160, 5, 0, 2}, 133, {1005, 160, 0, 0, 2}},
      {"stop left 132", kStop, {908, 528, -5, 0, 4}, 132, {248, 528, -5, 0, 4}},
      {"stop left 133", kStop, {908, 528, -5, 0, 4}, 133, {243, 528, 0, 0, 4}},
      {"stop 65 steered up", kStop, {340, 65, 0, -5, 1}, 1, {340, 65, 0, 0, 1}},
      {"stop 65 steered down", kStop, {340, 65, 0, 5, 3}, 1, {340, 70, 0, 5, 3}},
      {"stop 65 steered along", kStop, {340, 65, 5, 0, 2}, 10, {390, 65, 5, 0, 2}},
      // A ship standing still is never touched, also inside a zone.
      {"still wrap", kWrap, {243, 65, 0, 0, 2}, 5, {243, 65, 0, 0, 2}},
      {"still bounce", kBounce, {1005, 625, 0, 0, 2}, 5, {1005, 625, 0, 0, 2}},
      {"still stop", kStop, {243, 625, 0, 0, 2}, 5, {243, 625, 0, 0, 2}},
  };
  // Cases run one after another on the same game; only edgeMode and ship 1's course are reset
  // between them.
  for (const auto& c : cases) {
    play.s().edgeMode = c.mode;
    Place(c.start);
    Fly(c.frames);
    ExpectCourse(Now(), c.expected, c.name);
  }
}

// No move ever reaches a border line; only Wrap puts a ship at 628 or 1008.
TEST_F(Flight, MovesNeverReachTheBorderLines) {
  // One start per direction, two near the top left and two near the bottom right.
  const Course starts[] = {{340, 160, 0, -5, 1}, {908, 528, 0, 5, 3}, {340, 160, -5, 0, 4},
                           {908, 528, 5, 0, 2}};
  for (Mode mode : {kWrap, kBounce, kStop}) {
    play.s().edgeMode = mode;
    for (const auto& start : starts) {
      Place(start);
      // At 5 pixels a frame, 400 frames cross the playfield several times in Wrap and Bounce, and
      // hold a ship against an edge in Stop.
      for (int i = 0; i < 400; ++i) {
        game::MoveShip(play.g, 1);
        const Course moved = Now();
        // Checked between MoveShip and ApplyEdgeRule, so a move by itself must never land on y 60
        // or 628, or on x 240 or 1008.
        EXPECT_TRUE(moved.y != 60 && moved.y != 628 && moved.x != 240 && moved.x != 1008)
            << "mode " << mode << " moved to " << moved.x << "," << moved.y;
        // The bounds are open at 60 and 240 and closed at 628 and 1008, the values Wrap sets.
        EXPECT_TRUE(moved.y > 60 && moved.y <= 628 && moved.x > 240 && moved.x <= 1008);
        game::ApplyEdgeRule(play.g, 1);
      }
    }
  }
}

}  // namespace
