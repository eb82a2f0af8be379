// The turn timer: the steady and blinking turn frame, the freeze at the first count above
// 12, the point lost, the freeze screen, and where play goes on; also across midnight.
#include <gtest/gtest.h>

#include "game/road.h"
#include "tests/scenario/scenario.h"

namespace {

using game::Step;
using scenario::Scenario;

constexpr rt::Color kColor2 = 0xFFA800A8;
constexpr rt::Color kColor3 = 0xFF00A8A8;

class TurnTimer : public ::testing::Test {
 protected:
  void StartRound(int players, Scenario::Options options = {}) {
    play = std::make_unique<Scenario>(options);
    play->PrepareGame(players);
    play->RunUntilStep(Step::GameFrame);
    play->Wait(0.3);
  }
  void Steer(const std::string& key) {
    play->Press(key);
    play->RunFrames(1);
  }
  // One frame, or up to the freeze when the turn runs out in it.
  Step FrameOrFreeze() {
    int ended = 0;
    return play->RunUntil([&ended](Step st) {
      if (st == Step::FrameEnd) ++ended;
      return st == Step::FreezePlayer || (st == Step::GameFrame && ended == 1);
    });
  }
  // Frames until the freeze; the count of every frame before it.
  std::vector<float> FramesUntilFreeze(int maxFrames = 1000) {
    std::vector<float> counts;
    for (int i = 0; i < maxFrames; ++i) {
      if (FrameOrFreeze() == Step::FreezePlayer) return counts;
      counts.push_back(s().turnHalfSecs);
    }
    ADD_FAILURE() << "no freeze";
    return counts;
  }
  // The freeze screen's wait ended by a key `after` seconds later; stops where play goes on.
  Step AnswerFreeze(double after = 1) {
    play->PressAt(play->Now() + after, "x");
    return play->RunUntil([](Step st) { return st != Step::FreezePlayer; });
  }
  // The double frame of the turn around ship p, one pixel off the ship's cell.
  bool TurnFrameShown(const rt::Image& frame, int p, rt::Color color) {
    const int x = static_cast<int>(s().shipX[p]), y = static_cast<int>(s().shipY[p]);
    return frame.row(y - 3)[x - 3] == color && frame.row(y - 2)[x - 2] == color &&
           frame.row(y + 34)[x + 34] == color && frame.row(y + 33)[x + 33] == color &&
           frame.row(y - 1)[x - 1] != color;
  }
  double SinceTurnStart() { return play->Clock() - s().roundTimer; }
  game::GameState& s() { return play->s(); }
  std::unique_ptr<Scenario> play;
};

TEST_F(TurnTimer, BeforeTheFirstSteerTheFrameStaysAndNobodyFreezes) {
  StartRound(2);
  for (int i = 0; i < 4; ++i) {
    play->Wait(5);
    EXPECT_EQ(FrameOrFreeze(), Step::GameFrame);
    EXPECT_EQ(s().turnHalfSecs, 0);
    EXPECT_TRUE(TurnFrameShown(play->Frame(), 1, 0xFF00A800));
    EXPECT_FALSE(TurnFrameShown(play->Frame(), 2, kColor2));
  }
}

TEST_F(TurnTimer, SteadyThenBlinkingThenFreezeAtTheFirstCountAboveTwelve) {
  StartRound(2);
  Steer(rt::kKeyRight);
  ASSERT_EQ(s().turnPlayer, 2);
  // Sample each half second of the turn, then run every frame up to the freeze.
  for (double at = 0.25; at < 6.3; at += 0.5) {
    play->Wait(at - SinceTurnStart());
    ASSERT_EQ(FrameOrFreeze(), Step::GameFrame);
    const float t = s().turnHalfSecs;
    const bool hidden = t == 7 || t == 9 || t == 11;
    EXPECT_EQ(TurnFrameShown(play->Frame(), 2, kColor2), !hidden) << "count " << t;
    EXPECT_FALSE(TurnFrameShown(play->Frame(), 1, 0xFF00A800)) << "count " << t;
  }
  const std::vector<float> counts = FramesUntilFreeze();
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.back(), 12);
  EXPECT_EQ(s().turnHalfSecs, 13);
  EXPECT_GE(SinceTurnStart(), 6.5);
  EXPECT_LT(SinceTurnStart(), 6.6);
}

TEST_F(TurnTimer, EveryHalfSecondCountSeenInOrder) {
  StartRound(2);
  Steer(rt::kKeyRight);
  s().frameDelayMs = 50;
  const std::vector<float> counts = FramesUntilFreeze();
  std::vector<float> distinct;
  for (float t : counts) {
    if (distinct.empty() || distinct.back() != t) distinct.push_back(t);
  }
  // The first frame may still count -1: the turn's start is rounded to a whole second.
  if (!distinct.empty() && distinct.front() == -1) distinct.erase(distinct.begin());
  const std::vector<float> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(distinct, expected);
}

TEST_F(TurnTimer, FreezeScreenShowsLowerPlayersAndTheOldScore) {
  StartRound(3);
  play->ChooseChaser(1);  // flagged after the reset: player 1 still has the turn
  Steer(rt::kKeyRight);
  play->Wait(6.4);
  FramesUntilFreeze();
  EXPECT_EQ(AnswerFreeze(), Step::RoundInit);
  EXPECT_EQ(s().score[2], -1);
  const rt::Image& frame = play->Frame();
  EXPECT_TRUE(play->ShowsText(frame, 22, 78, "Bo HYYTYI!", kColor2));
  EXPECT_TRUE(play->ShowsText(frame, 3, 118, "BO: 0", kColor2));
  // Ship 1 moved and drawn with its chaser frame; ships 2 and 3 not drawn.
  const int x1 = static_cast<int>(s().shipX[1]), y1 = static_cast<int>(s().shipY[1]);
  EXPECT_EQ(frame.row(y1 + 16)[x1 + 16], scenario::SheetColor(1, 2));
  EXPECT_EQ(frame.row(y1)[x1], 0xFFFFFFFFu);
  EXPECT_EQ(frame.row(528 + 16)[908 + 16], scenario::kBackdrop);
  EXPECT_EQ(frame.row(210 + 16)[440 + 16], scenario::kBackdrop);
  EXPECT_FALSE(TurnFrameShown(frame, 2, kColor2));
}

TEST_F(TurnTimer, FreezeWithFewerThanTwoChasersRestartsThePositions) {
  const struct {
    int players;
    int chaser;  // 0: none
    float turnAfter;
  } cases[] = {{1, 0, 1}, {2, 0, 1}, {3, 3, 3}};
  for (const auto& c : cases) {
    StartRound(c.players);
    if (c.chaser) {
      play->ChooseChaser(c.chaser);
      s().turnPlayer = 1;
    }
    Steer(rt::kKeyDown);
    const float frozen = s().turnPlayer;
    play->Wait(6.4);
    FramesUntilFreeze();
    EXPECT_EQ(AnswerFreeze(), Step::RoundInit) << c.players;
    EXPECT_EQ(s().score[frozen], -1) << c.players;
    play->RunUntilStep(Step::GameFrame);
    EXPECT_EQ(s().turnPlayer, c.turnAfter) << c.players;
    EXPECT_EQ(s().roundStarted, 0);
    EXPECT_EQ(s().shipY[1], 160);
    EXPECT_EQ(s().shipDY[1], 0);
    EXPECT_EQ(s().taggerCount, c.chaser ? 1 : 0);
  }
}

TEST_F(TurnTimer, FreezeWithTwoChasersGoesOnWhereItStopped) {
  StartRound(3);
  play->ChooseChaser(1);
  s().isTagger[2] = 1;
  s().taggerCount = 2;
  Steer(rt::kKeyDown);   // player 1
  play->Wait(0.3);
  Steer(rt::kKeyUp);     // player 2; player 3 will freeze
  ASSERT_EQ(s().turnPlayer, 3);
  play->Wait(6.4);
  FramesUntilFreeze();
  const float y1 = s().shipY[1], y2 = s().shipY[2];
  // However long the freeze screen waits, the next turn has its full time.
  EXPECT_EQ(AnswerFreeze(100), Step::ResumeAtDrawShip);
  const std::int32_t renewed = rt::RoundToInt(play->Clock());
  EXPECT_EQ(s().roundTimer, renewed);
  EXPECT_EQ(play->RunUntilStep(Step::GameFrame), Step::GameFrame);
  // The interrupted frame ended: ship 3 drawn, the freeze text still on the picture.
  const rt::Image& frame = play->Frame();
  EXPECT_TRUE(play->ShowsText(frame, 22, 78, "Cid HYYTYI!", kColor3));
  EXPECT_EQ(frame.row(210 + 16)[440 + 16], scenario::SheetColor(3, 2));
  EXPECT_EQ(s().turnPlayer, 3);
  EXPECT_EQ(s().roundStarted, 1);
  EXPECT_EQ(s().score[3], -1);
  EXPECT_EQ(s().shipY[1], y1);
  EXPECT_EQ(s().shipY[2], y2);
  EXPECT_EQ(s().shipDY[1], 5);
  EXPECT_EQ(s().shipDY[2], -5);
  play->RunFrames(1);
  EXPECT_EQ(s().shipY[1], y1 + 5);
  EXPECT_LE(s().turnHalfSecs, 1);
  EXPECT_TRUE(TurnFrameShown(play->Frame(), 3, kColor3));
}

// A key already waiting when the freeze screen begins does not end its wait; it is
// dropped with the queue when a later key does.
TEST_F(TurnTimer, KeyWaitingAtTheFreezeIsDropped) {
  StartRound(2);
  Steer(rt::kKeyRight);
  play->Wait(6.4);
  FramesUntilFreeze();
  play->Press("+");
  play->Press(rt::kKeyUp);
  const double keyAt = play->Now() + 2;
  EXPECT_EQ(AnswerFreeze(2), Step::RoundInit);
  EXPECT_GE(play->Now(), keyAt);
  EXPECT_EQ(play->runtime.input().keys.Waiting(), 0);
  EXPECT_TRUE(s().lastKey.empty());
  EXPECT_EQ(s().frameDelayMs, 30);
}

// A turn begun before midnight still runs out after it.
TEST_F(TurnTimer, TurnRunsOutAcrossMidnight) {
  StartRound(2, Scenario::Options{86400.0 - 4.0});
  Steer(rt::kKeyRight);
  const std::int32_t start = s().roundTimer;
  ASSERT_GT(start, 86000);
  play->Wait(6.0);
  ASSERT_LT(play->Clock(), 10.0);
  const std::vector<float> counts = FramesUntilFreeze();
  EXPECT_EQ(s().turnHalfSecs, 13);
  const double elapsed = play->Clock() + 86400.0 - start;
  EXPECT_GE(elapsed, 6.5);
  EXPECT_LT(elapsed, 6.6);
}

}  // namespace
