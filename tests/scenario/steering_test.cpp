// Keys in the game frame: arrows steer the ship of the player whose turn it is and pass
// the turn; the quarter-second debounce against the key clock; the setting keys; Esc and
// the return from the menu; keys after midnight.
#include <gtest/gtest.h>

#include "game/road.h"
#include "tests/scenario/scenario.h"

namespace {

using game::Step;
using scenario::Scenario;

constexpr double kPastDebounce = 0.3;

class Steering : public ::testing::Test {
 protected:
  // A round just begun, the key clock's deaf quarter second over.
  void StartRound(int players, Scenario::Options options = {}) {
    play = std::make_unique<Scenario>(options);
    play->PrepareGame(players);
    if (players >= 3) play->ChooseChaser(1);
    play->RunUntilStep(Step::GameFrame);
    play->Wait(kPastDebounce);
  }
  // One key, one frame, then time for the next key.
  void Steer(const std::string& key) {
    play->Press(key);
    play->RunFrames(1);
    play->Wait(kPastDebounce);
  }
  game::GameState& s() { return play->s(); }
  std::unique_ptr<Scenario> play;
};

TEST_F(Steering, ArrowSetsCourseMovesAtOnceAndPassesTheTurn) {
  const struct {
    std::string key;
    float dx, dy;
    std::int16_t dir;
  } arrows[] = {{rt::kKeyUp, 0, -5, 1}, {rt::kKeyRight, 5, 0, 2}, {rt::kKeyDown, 0, 5, 3},
                {rt::kKeyLeft, -5, 0, 4}};
  for (const auto& a : arrows) {
    StartRound(2);
    const double clock = play->Clock();
    play->Press(a.key);
    play->RunFrames(1);
    EXPECT_EQ(s().shipDX[1], a.dx);
    EXPECT_EQ(s().shipDY[1], a.dy);
    EXPECT_EQ(s().shipDir[1], a.dir);
    // The ship loop runs after the keys: the ship has moved in this very frame.
    EXPECT_EQ(s().shipX[1], 340 + a.dx);
    EXPECT_EQ(s().shipY[1], 160 + a.dy);
    EXPECT_EQ(s().turnPlayer, 2);
    EXPECT_EQ(s().prevTurnPlayer, 1);
    EXPECT_EQ(s().roundStarted, 1);
    EXPECT_EQ(s().roundTimer, rt::RoundToInt(clock));
    EXPECT_NEAR(s().keyTimer, clock, 0.1);
    EXPECT_TRUE(s().lastKey.empty());
    // The other ship is not steered.
    EXPECT_EQ(s().shipDX[2], 0);
    EXPECT_EQ(s().shipDY[2], 0);
  }
}

TEST_F(Steering, TurnGoesRoundAndWrapsToPlayerOne) {
  StartRound(3);
  const float expectedTurns[] = {2, 3, 1, 2};
  const float expectedSteerers[] = {1, 2, 3, 1};
  for (int i = 0; i < 4; ++i) {
    const float steerer = s().turnPlayer;
    Steer(i % 2 ? rt::kKeyUp : rt::kKeyDown);
    EXPECT_EQ(steerer, expectedSteerers[i]);
    EXPECT_EQ(s().prevTurnPlayer, expectedSteerers[i]);
    EXPECT_EQ(s().turnPlayer, expectedTurns[i]);
    EXPECT_EQ(s().shipDir[steerer], i % 2 ? 1 : 3);
  }
}

TEST_F(Steering, OnePlayerKeepsTheTurn) {
  StartRound(1);
  Steer(rt::kKeyDown);
  EXPECT_EQ(s().turnPlayer, 1);
  EXPECT_EQ(s().prevTurnPlayer, 1);
  Steer(rt::kKeyLeft);
  EXPECT_EQ(s().shipDir[1], 4);
  EXPECT_EQ(s().shipDX[1], -5);
  EXPECT_EQ(s().turnPlayer, 1);
}

// The same direction again, or the reverse, is taken like any arrow.
TEST_F(Steering, SameOrReverseDirectionStillPassesTheTurn) {
  StartRound(2);
  Steer(rt::kKeyRight);
  Steer(rt::kKeyLeft);  // player 2's ship
  Steer(rt::kKeyRight);  // player 1 again, the same direction
  EXPECT_EQ(s().turnPlayer, 2);
  Steer(rt::kKeyLeft);  // player 2, the same direction
  EXPECT_EQ(s().turnPlayer, 1);
  Steer(rt::kKeyLeft);  // player 1 reverses
  EXPECT_EQ(s().shipDX[1], -5);
  EXPECT_EQ(s().turnPlayer, 2);
}

TEST_F(Steering, ArrowWithinAQuarterSecondIsLost) {
  StartRound(2);
  play->Press(rt::kKeyRight);
  play->RunFrames(1);
  play->Press(rt::kKeyUp);  // the next frame, 30 ms later
  play->RunFrames(1);
  EXPECT_EQ(s().turnPlayer, 2);
  EXPECT_EQ(s().shipDY[2], 0);
  EXPECT_EQ(s().shipDir[2], 2);
  // Lost, not delayed: later frames find nothing.
  play->Wait(kPastDebounce);
  play->RunFrames(3);
  EXPECT_EQ(s().turnPlayer, 2);
  EXPECT_EQ(s().shipDir[2], 2);
  EXPECT_EQ(play->runtime.input().keys.Waiting(), 0);
}

TEST_F(Steering, KeysJustAfterTheResetAreLost) {
  play = std::make_unique<Scenario>();
  play->PrepareGame(2);
  play->RunUntilStep(Step::GameFrame);
  play->Press(rt::kKeyRight);
  play->RunFrames(1);
  EXPECT_EQ(s().turnPlayer, 1);
  EXPECT_EQ(s().roundStarted, 0);
  play->Press(rt::kKeyEsc);
  EXPECT_EQ(play->RunFrames(1), Step::GameFrame);  // no menu
}

TEST_F(Steering, SettingKeysChangeDelayAndSoundOnly) {
  const struct {
    const char* key;
    float delayBefore;
    std::int16_t soundBefore;
    float delayAfter;
    std::int16_t soundAfter;
  } cases[] = {{"-", 30, 1, 40, 1}, {"-", 50, 1, 50, 1}, {"+", 30, 1, 20, 1},
               {"+", 10, 1, 10, 1}, {"s", 30, 1, 30, 2}, {"s", 30, 2, 30, 0},
               {"s", 30, 0, 30, 1}, {"S", 30, 1, 30, 2}, {"S", 30, 2, 30, 0},
               {"x", 30, 1, 30, 1}};
  for (const auto& c : cases) {
    StartRound(2);
    s().frameDelayMs = c.delayBefore;
    s().soundLevel = c.soundBefore;
    const auto roundTimer = s().roundTimer;
    const float keyTimer = s().keyTimer;
    Steer(c.key);
    EXPECT_EQ(s().frameDelayMs, c.delayAfter) << c.key;
    EXPECT_EQ(s().soundLevel, c.soundAfter) << c.key;
    EXPECT_EQ(s().turnPlayer, 1) << c.key;
    EXPECT_EQ(s().roundStarted, 0) << c.key;
    EXPECT_EQ(s().roundTimer, roundTimer) << c.key;
    EXPECT_EQ(s().keyTimer, keyTimer) << c.key;
  }
}

// The debounce counts from the key clock, not from the last key.
TEST_F(Steering, PlusTwiceInQuickSuccessionCountsTwice) {
  StartRound(2);
  play->Press("+");
  play->RunFrames(1);
  play->Press("+");
  play->RunFrames(1);
  EXPECT_EQ(s().frameDelayMs, 10);
}

TEST_F(Steering, FrameDelayFollowsTheSetting) {
  StartRound(2);
  s().frameDelayMs = 50;
  play->RunFrames(1);  // the first presentation hands automatic presentation over
  const double before = play->Now();
  play->RunFrames(10);
  EXPECT_NEAR(play->Now() - before, 0.5, 0.02);
}

TEST_F(Steering, EscRecordsThePlayReturnPointAndEntersTheMenu) {
  StartRound(2);
  play->Press(rt::kKeyEsc);
  EXPECT_EQ(play->RunUntil([](Step st) { return st == Step::ShowMenu || st == Step::GameFrame; }),
            Step::ShowMenu);
  ASSERT_EQ(s().returnStack.count(), 1u);
  EXPECT_EQ(s().returnStack.Pop(), game::ReturnPoint::ReturnToPlay);
}

// What the menu's "Jatka" leaves: the return point taken, lastKey the key that chose it.
TEST_F(Steering, ReturnFromTheMenuRenewsBothClocksAndPassesNoTurn) {
  StartRound(2);
  Steer(rt::kKeyRight);
  play->Wait(3);
  s().lastKey = "j";
  s().edgeMode = 3;  // a setting chosen in the menu acts in this same frame
  s().shipX[1] = 1000;
  play->next = Step::ReturnToPlay;
  const double clock = play->Clock();
  play->RunFrames(1);
  EXPECT_EQ(s().roundTimer, rt::RoundToInt(clock));
  EXPECT_NEAR(s().keyTimer, clock, 0.1);
  EXPECT_EQ(s().turnPlayer, 2);
  EXPECT_TRUE(s().lastKey.empty());
  EXPECT_EQ(s().shipX[1], 1005);
  EXPECT_EQ(s().shipDX[1], 0);  // stopped by Stop in the frame of the return
  // The return renews the key clock: an arrow at once is lost.
  play->Press(rt::kKeyUp);
  play->RunFrames(1);
  EXPECT_EQ(s().turnPlayer, 2);
}

// Keys go on reaching the game after midnight, although the key clock was set before it.
TEST_F(Steering, KeysAreTakenAcrossMidnight) {
  StartRound(2, Scenario::Options{86400.0 - 1.0});
  play->Wait(1.5);
  ASSERT_LT(play->Clock(), 1.0);
  play->Press(rt::kKeyRight);
  play->RunFrames(1);
  EXPECT_EQ(s().turnPlayer, 2);
  EXPECT_LT(s().keyTimer, 1.0f);
  // The quarter second after an arrow taken after midnight is deaf as usual.
  play->Press(rt::kKeyUp);
  play->RunFrames(1);
  EXPECT_EQ(s().shipDir[2], 2);
  play->Wait(kPastDebounce);
  Steer(rt::kKeyDown);
  EXPECT_EQ(s().shipDir[2], 3);
  EXPECT_EQ(s().turnPlayer, 1);
}

TEST_F(Steering, TwoKeysInOneFrameAreTakenOnePerFrame) {
  StartRound(2);
  play->Press("+");
  play->Press("+");
  play->RunFrames(1);
  EXPECT_EQ(s().frameDelayMs, 20);
  play->RunFrames(1);
  EXPECT_EQ(s().frameDelayMs, 10);
}

}  // namespace
