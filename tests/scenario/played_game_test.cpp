// Whole rounds played with keys at virtual times, as players would: two players steer
// their ships into a corner under the Stop rule until one catches the other, round after
// round until the game is over.
#include <gtest/gtest.h>

#include "game/road.h"
#include "tests/scenario/scenario.h"

namespace {

using game::Step;
using scenario::Scenario;

// Player 1 flies right and up into the top right corner; player 2 flies up, then right
// into ship 1. Each arrow comes well inside its player's turn.
void ScriptCornerCatch(Scenario& play) {
  const double t0 = play.Now();
  play.PressAt(t0 + 0.5, rt::kKeyRight);  // player 1
  play.PressAt(t0 + 1.0, rt::kKeyUp);     // player 2
  play.PressAt(t0 + 5.0, rt::kKeyUp);     // player 1, stopped at the right edge
  play.PressAt(t0 + 6.0, rt::kKeyRight);  // player 2, stopped at the top
}

TEST(PlayedGame, TwoPlayersRoundAfterRound) {
  Scenario play;
  play.PrepareGame(2);
  play.s().edgeMode = 3;
  play.s().roundCount = 2;
  for (int round = 1; round <= 2; ++round) {
    play.RunUntilStep(Step::GameFrame);
    EXPECT_EQ(play.s().turnPlayer, 1) << round;
    ScriptCornerCatch(play);
    ASSERT_EQ(play.RunUntil([](Step st) { return st == Step::ShipCaught || st == Step::FreezePlayer; }),
              Step::ShipCaught)
        << round;
    EXPECT_EQ(play.s().shipX[1], 1005);
    EXPECT_EQ(play.s().shipY[1], 65);
    EXPECT_EQ(play.s().shipY[2], 63);  // 528 - 93 x 5
    EXPECT_GT(play.s().shipX[2], 1005 - 32);
    EXPECT_EQ(play.s().prevTurnPlayer, 2);
    play.PressAt(play.Now() + 2, rt::kKeyEnter);
    const Step next = play.RunUntil([](Step st) { return st != Step::ShipCaught; });
    EXPECT_EQ(play.s().score[2], round);
    EXPECT_EQ(play.s().score[1], 0);
    EXPECT_EQ(play.s().chosenTagger, 1);
    EXPECT_EQ(next, round < 2 ? Step::RoundInit : Step::GameOverScreen);
  }
  EXPECT_EQ(play.s().gameOver, 1);
  EXPECT_EQ(play.s().roundNo, 3);
}

}  // namespace

namespace {

// Three players through the real new-game and chaser-choice screens: two catches in a
// row win the round for the chaser's side, and the next round starts with a new choice.
TEST(PlayedGame, ThreePlayersRoundWonThenNextChaserChoice) {
  Scenario play;
  play.PrepareGame(3);
  play.next = Step::NewGame;
  play.PressAt(play.Now() + 0.5, rt::kKeyEnter);  // player 1 chases first
  ASSERT_EQ(play.RunUntilStep(Step::GameFrame), Step::GameFrame);
  EXPECT_EQ(play.s().chosenTagger, 1);
  EXPECT_EQ(play.s().turnPlayer, 1);
  // Ships 2 and 3 both on the chaser: (1, 2) is caught first, (1, 3) in the next frame.
  play.s().shipX[2] = 350;
  play.s().shipY[2] = 170;
  play.s().shipX[3] = 330;
  play.s().shipY[3] = 150;
  const auto answerCatch = [&play]() {
    play.PressAt(play.Now() + 1, "x");
    return play.RunUntil([](Step st) { return st != Step::ShipCaught; });
  };
  ASSERT_EQ(play.RunUntilStep(Step::ShipCaught), Step::ShipCaught);
  EXPECT_EQ(answerCatch(), Step::FrameEnd);
  EXPECT_EQ(play.s().pairB, 2);
  ASSERT_EQ(play.RunUntilStep(Step::ShipCaught), Step::ShipCaught);
  EXPECT_EQ(answerCatch(), Step::RoundStart);
  EXPECT_EQ(play.s().pairB, 3);
  EXPECT_EQ(play.s().roundNo, 2);
  EXPECT_EQ(play.s().score[1], 2);
  EXPECT_EQ(play.s().score[2], 0);
  EXPECT_EQ(play.s().score[3], 3);
  play.PressAt(play.Now() + 0.5, rt::kKeyRight);  // player 2 chases in round 2
  play.PressAt(play.Now() + 1.0, rt::kKeyEnter);
  ASSERT_EQ(play.RunUntilStep(Step::GameFrame), Step::GameFrame);
  EXPECT_EQ(play.s().taggerCount, 1);
  EXPECT_EQ(play.s().isTagger[1], 0);
  EXPECT_EQ(play.s().isTagger[2], 1);
  EXPECT_EQ(play.s().isTagger[3], 0);
  EXPECT_EQ(play.s().turnPlayer, 2);
  EXPECT_EQ(play.s().shipX[2], 908);
  EXPECT_EQ(play.s().shipX[3], 440);
}

}  // namespace
