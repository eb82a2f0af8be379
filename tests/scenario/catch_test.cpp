// Ship drawing and the catch test: the overlap rule at 31 and 32 pixels, the two-player
// form scoring to the one who steered last, slot 0 never matching, the infection form's
// pair order, bonus and non-catches, and ships after the catching pass left unmoved.
#include <gtest/gtest.h>

#include "game/road.h"
#include "tests/scenario/scenario.h"

namespace {

using game::Step;
using scenario::Scenario;

class Catching : public ::testing::Test {
 protected:
  // Start positions set, the first frame about to begin.
  void StartRound(int players) {
    play = std::make_unique<Scenario>();
    play->PrepareGame(players);
    play->RunUntilStep(Step::GameFrame);
  }
  void Place(int p, float x, float y, float dx = 0, float dy = 0) {
    s().shipX[p] = x, s().shipY[p] = y, s().shipDX[p] = dx, s().shipDY[p] = dy;
  }
  // One frame: the step it ends in (FrameEnd's following GameFrame, or ShipCaught).
  Step OneFrame() {
    return play->RunUntil([](Step st) { return st == Step::ShipCaught || st == Step::FrameEnd; });
  }
  game::GameState& s() { return play->s(); }
  std::unique_ptr<Scenario> play;
};

TEST_F(Catching, TwoShipsCloserThan32PixelsOnBothAxes) {
  const struct {
    float dx, dy;
    bool caught;
  } cases[] = {{31, 31, true},   {-31, -31, true}, {31, -31, true}, {0, 0, true},
               {32, 0, false},   {0, 32, false},   {-32, 5, false}, {5, -32, false},
               {32, 32, false},  {31, 32, false},  {40, 0, false}};
  for (const auto& c : cases) {
    StartRound(2);
    s().prevTurnPlayer = 1;
    Place(1, 500, 300);
    Place(2, 500 + c.dx, 300 + c.dy);
    EXPECT_EQ(OneFrame() == Step::ShipCaught, c.caught) << c.dx << "," << c.dy;
  }
}

// Whoever moved, the one who steered last scores and the other ship is caught.
TEST_F(Catching, TwoPlayersScoreGoesToWhoSteeredLast) {
  for (float steeredLast : {1.0f, 2.0f}) {
    StartRound(2);
    s().prevTurnPlayer = steeredLast;
    const float other = 3 - steeredLast;
    Place(steeredLast, 500, 300);
    Place(other, 540, 300, -5, 0);  // the other ship flies into it
    ASSERT_EQ(OneFrame(), Step::FrameEnd);
    ASSERT_EQ(OneFrame(), Step::ShipCaught);
    play->PressAt(play->Now() + 1, "x");
    play->RunUntil([](Step st) { return st != Step::ShipCaught; });
    EXPECT_EQ(s().score[steeredLast], 1);
    EXPECT_EQ(s().score[other], 0);
    EXPECT_EQ(s().chosenTagger, other);
    EXPECT_EQ(s().pairA, steeredLast);
    EXPECT_EQ(s().pairB, other);
    EXPECT_EQ(s().lastCatcher, steeredLast);
    EXPECT_EQ(s().taggerCount, 0);
    EXPECT_EQ(s().isTagger[1], 0);
    EXPECT_EQ(s().isTagger[2], 0);
  }
}

// Before anyone has steered both ships are tested against the empty slot 0 at (0, 0).
TEST_F(Catching, SlotZeroNeverMatches) {
  StartRound(2);
  ASSERT_EQ(s().prevTurnPlayer, 0);
  Place(1, 500, 300);
  Place(2, 510, 310);
  EXPECT_EQ(OneFrame(), Step::FrameEnd);
  Place(1, 241, 61);
  Place(2, 241, 61);
  EXPECT_EQ(OneFrame(), Step::FrameEnd);
}

TEST_F(Catching, InfectionPairsAndScoring) {
  const struct {
    const char* name;
    int chasers[2];  // players flagged as chasers (0: none)
    float x[4], y[4];
    bool caught;
    float pairA, pairB, catcher, caughtShip, catcherScore, caughtScore;
  } cases[] = {
      // Chaser 1, ships 2 and 3 both on it: only (1, 2) is caught.
      {"first pair", {1, 0}, {0, 500, 520, 480}, {0, 300, 300, 300}, true, 1, 2, 1, 2, 1, 0},
      // The free ship has the lower number.
      {"free lower", {3, 0}, {0, 500, 700, 520}, {0, 300, 300, 310}, true, 1, 3, 3, 1, 1, 0},
      // The last free ship caught gets the bonus of playerCount.
      {"bonus", {1, 2}, {0, 500, 700, 510}, {0, 300, 300, 310}, true, 1, 3, 1, 3, 1, 3},
      {"two chasers", {1, 2}, {0, 500, 510, 800}, {0, 300, 310, 500}, false, 0, 0, 0, 0, 0, 0},
      {"two free ships", {1, 0}, {0, 300, 500, 510}, {0, 500, 300, 310}, false, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    StartRound(3);
    s().taggerCount = 0;
    for (int p : c.chasers) {
      if (p == 0) continue;
      s().isTagger[p] = 1;
      s().taggerCount += 1;
      s().chosenTagger = static_cast<float>(p);
    }
    for (int p = 1; p <= 3; ++p) Place(p, c.x[p], c.y[p]);
    const Step step = OneFrame();
    ASSERT_EQ(step == Step::ShipCaught, c.caught) << c.name;
    if (!c.caught) continue;
    play->PressAt(play->Now() + 1, "x");
    play->RunUntil([](Step st) { return st != Step::ShipCaught; });
    EXPECT_EQ(s().pairA, c.pairA) << c.name;
    EXPECT_EQ(s().pairB, c.pairB) << c.name;
    EXPECT_EQ(s().lastCatcher, c.catcher) << c.name;
    EXPECT_EQ(s().chosenTagger, c.caughtShip) << c.name;
    EXPECT_EQ(s().isTagger[c.caughtShip], 1) << c.name;
    EXPECT_EQ(s().score[c.catcher], c.catcherScore) << c.name;
    EXPECT_EQ(s().score[c.caughtShip], c.caughtScore) << c.name;
  }
}

// The catch found after ship 2 leaves the loop: ship 3 is neither moved nor drawn.
TEST_F(Catching, ShipsAfterTheCatchingPassKeepThePreviousFrame) {
  StartRound(3);
  s().isTagger[1] = 1;
  s().taggerCount = 1;
  Place(1, 500, 300);
  Place(2, 540, 300, -5, 0);
  Place(3, 700, 500, 5, 0);
  ASSERT_EQ(OneFrame(), Step::FrameEnd);
  EXPECT_EQ(s().shipX[3], 705);
  ASSERT_EQ(OneFrame(), Step::ShipCaught);
  EXPECT_EQ(s().shipX[2], 530);
  EXPECT_EQ(s().shipX[3], 705);
  EXPECT_EQ(s().framePlayer, 2);
  // The catch screen shows ship 3 where it stood in the frame before.
  play->PressAt(play->Now() + 1, "x");
  EXPECT_EQ(play->RunUntil([](Step st) { return st != Step::ShipCaught; }), Step::FrameEnd);
  EXPECT_EQ(play->Frame().row(500 + 16)[705 + 16], scenario::SheetColor(3, 2));
  EXPECT_EQ(s().shipX[3], 705);
}

// A chaser's white frame lies on its cell's outermost ring; a later ship covers an earlier.
TEST_F(Catching, SpritesFramesAndDrawingOrder) {
  StartRound(3);
  s().isTagger[2] = 1;
  s().taggerCount = 1;
  s().shipDir[1] = 3;
  Place(1, 500, 300);
  Place(2, 700, 300);
  Place(3, 516, 316);  // over the lower right quarter of ship 1, both free
  ASSERT_EQ(OneFrame(), Step::FrameEnd);
  play->RunUntilStep(Step::GameFrame);
  const rt::Image& f = play->Frame();
  EXPECT_EQ(f.row(301)[501], scenario::SheetColor(1, 3));
  EXPECT_EQ(f.row(300)[500], scenario::SheetColor(1, 3));  // a free ship has no frame
  EXPECT_EQ(f.row(320)[520], scenario::SheetColor(3, 2));
  EXPECT_EQ(f.row(300)[700], 0xFFFFFFFFu);
  EXPECT_EQ(f.row(331)[731], 0xFFFFFFFFu);
  EXPECT_EQ(f.row(300)[731], 0xFFFFFFFFu);
  EXPECT_EQ(f.row(301)[701], scenario::SheetColor(2, 2));
  EXPECT_EQ(f.row(299)[699], scenario::kBackdrop);
}

TEST_F(Catching, OnePlayerNeverCatches) {
  StartRound(1);
  s().prevTurnPlayer = 1;
  Place(1, 500, 300);
  EXPECT_EQ(OneFrame(), Step::FrameEnd);
}

}  // namespace
