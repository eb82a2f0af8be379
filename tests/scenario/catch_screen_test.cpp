// The catch screen: round counter only with two players, the pair's frames and the
// catcher's badge, the row-18 line for names of 1 and 8 bytes, the round-won line, the
// four ways on, roundNo raised once, every waiting key dropped, and its wait ended by a
// press without a code but not by one pressed during a pause.
#include <gtest/gtest.h>

#include "game/road.h"
#include "tests/scenario/scenario.h"

namespace {

using game::Step;
using scenario::Scenario;

constexpr rt::Color kColor[9] = {0,          0xFF00A800, 0xFFA800A8, 0xFF00A8A8, 0xFFA80000,
                                 0xFFA85400, 0xFF5454FC, 0xFFFC5454, 0xFFFCFC54};
constexpr rt::Color kWhiteText = 0xFFFCFCFC;
constexpr rt::Color kPureWhite = 0xFFFFFFFF;
// The title's row reaches the playfield border (y 60), which has the title's colour here.
constexpr int kAboveBorder = 12;

class CatchScreen : public ::testing::Test {
 protected:
  // A game whose ships overlap so that the first frame catches: two players with player 1
  // having steered last, or three or more with chasers as given, ship 1 on ship 2.
  void CatchInFirstFrame(int players, std::vector<int> chasers = {},
                         std::vector<std::string> names = {}) {
    play = std::make_unique<Scenario>();
    play->PrepareGame(players, names);
    play->RunUntilStep(Step::GameFrame);
    for (int p : chasers) {
      s().isTagger[p] = 1;
      s().chosenTagger = static_cast<float>(p);
    }
    s().taggerCount = static_cast<float>(chasers.size());
    if (players == 2) s().prevTurnPlayer = 1;
    s().shipX[1] = 300;  // clear of the badge's rectangle
    s().shipY[1] = 500;
    s().shipX[2] = 320;
    s().shipY[2] = 510;
    ASSERT_EQ(play->RunUntil([](Step st) { return st == Step::ShipCaught || st == Step::FrameEnd; }),
              Step::ShipCaught);
  }
  // Through the catch screen: its frame, and where the game goes on after a key.
  Step AnswerCatchScreen(double after = 1) {
    play->PressAt(play->Now() + after, "x");
    return play->RunUntil([](Step st) { return st != Step::ShipCaught; });
  }
  game::GameState& s() { return play->s(); }
  std::unique_ptr<Scenario> play;
};

TEST_F(CatchScreen, TwoPlayersFirstRound) {
  CatchInFirstFrame(2);
  EXPECT_EQ(AnswerCatchScreen(), Step::RoundInit);
  const rt::Image& f = play->Frame();
  EXPECT_TRUE(play->ShowsText(f, 3, 80, "1/5", kWhiteText));
  EXPECT_TRUE(play->ShowsText(f, 4, 76, "SELVANOZIRPA", kWhiteText, kAboveBorder));
  EXPECT_TRUE(play->NoColorInCells(f, 43, 76, 13, 0xFFCCCCCC));
  EXPECT_TRUE(play->ShowsText(f, 3, 32, "ACE: 1", kColor[1]));
  EXPECT_TRUE(play->ShowsText(f, 3, 118, "BO: 0", kColor[2]));
  // Both frames in the catcher's colour, one pixel off each ship's cell; no chaser or turn frames.
  EXPECT_EQ(f.row(498)[298], kColor[1]);
  EXPECT_EQ(f.row(533)[333], kColor[1]);
  EXPECT_EQ(f.row(508)[318], kColor[1]);
  EXPECT_EQ(f.row(543)[353], kColor[1]);
  EXPECT_EQ(f.row(497)[297], scenario::kBackdrop);
  EXPECT_EQ(f.row(501)[301], scenario::SheetColor(1, 2));
  EXPECT_EQ(f.row(530)[340], scenario::SheetColor(2, 2));
  EXPECT_TRUE(play->NoColorInCells(f, 18, 60, 40, kColor[2]));
  EXPECT_TRUE(play->NoColorInCells(f, 24, 64, 24, kPureWhite));
  EXPECT_EQ(s().roundNo, 2);
  EXPECT_EQ(s().gameOver, 0);
  play->RunUntilStep(Step::GameFrame);
  EXPECT_EQ(s().turnPlayer, 2);  // the ship just caught steers first
  EXPECT_EQ(s().shipX[1], 340);
  EXPECT_EQ(s().prevTurnPlayer, 1);
}

// The badge of the catcher, stretched six times into (510, 285)-(1110, 585).
TEST_F(CatchScreen, CatchersBadgeStretched) {
  CatchInFirstFrame(2);
  AnswerCatchScreen();
  const rt::Image& f = play->Frame();
  const rt::Image* badge = play->runtime.images().Find(s().taggerBadge[1]);
  ASSERT_NE(badge, nullptr);
  int letters = 0;
  for (int by = 1; by < 16; ++by) {  // row 0 lies under the row-18 text cells
    for (int bx = 0; bx < 48; ++bx) {
      const rt::Color b = badge->row(by)[bx];
      const rt::Color shown = f.row(285 + 6 * by + 3)[510 + 6 * bx + 3];
      if (b >> 24 == 0xFF) {
        ++letters;
        EXPECT_EQ(shown, b) << bx << "," << by;
      } else {
        EXPECT_NE(shown, kColor[1]) << bx << "," << by;
      }
    }
  }
  EXPECT_GT(letters, 50);
}

TEST_F(CatchScreen, TwoPlayersLastRoundEndsTheGame) {
  CatchInFirstFrame(2);
  s().roundNo = 5;
  const auto roundTimer = s().roundTimer;
  EXPECT_EQ(AnswerCatchScreen(3), Step::GameOverScreen);
  EXPECT_EQ(s().roundNo, 6);
  EXPECT_EQ(s().gameOver, 1);
  EXPECT_EQ(s().roundTimer, roundTimer);
}

// Three or more: no counter, white frames, "Myös <name> on" on row 18 by the name's length.
TEST_F(CatchScreen, CaughtLineForNamesOfOneAndEightBytes) {
  const struct {
    std::string name;
    int myosColumn, nameColumn, onColumn;
  } cases[] = {{"X", 76, 81, 83}, {"Abcdefgh", 72, 77, 86}, {"Abcd", 74, 79, 84}};
  for (const auto& c : cases) {
    CatchInFirstFrame(3, {1}, {"Ace", c.name, "Cid"});
    EXPECT_EQ(AnswerCatchScreen(), Step::FrameEnd);
    const rt::Image& f = play->Frame();
    EXPECT_TRUE(play->ShowsText(f, 18, c.myosColumn, "My\x94s ", kColor[1])) << c.name;
    EXPECT_TRUE(play->ShowsText(f, 18, c.nameColumn, c.name, kColor[2])) << c.name;
    EXPECT_TRUE(play->ShowsText(f, 18, c.onColumn, "on", kColor[1])) << c.name;
    EXPECT_TRUE(play->NoColorInCells(f, 3, 80, 4, kWhiteText));
    EXPECT_TRUE(play->ShowsText(f, 4, 76, "SELVANOZIRPA", kWhiteText, kAboveBorder));
    EXPECT_EQ(f.row(498)[298], kPureWhite);
    EXPECT_EQ(f.row(508)[318], kPureWhite);
    EXPECT_EQ(s().roundNo, 1);
  }
}

// Play goes on from the very positions of the catch screen; only the turn clock is new.
TEST_F(CatchScreen, ThreePlayersFirstCatchGoesOn) {
  CatchInFirstFrame(3, {1});
  s().shipDX[3] = 5;
  const float turn = s().turnPlayer;
  const float keyTimer = s().keyTimer;
  EXPECT_EQ(AnswerCatchScreen(2), Step::FrameEnd);
  EXPECT_EQ(s().roundTimer, rt::RoundToInt(play->Clock()));
  EXPECT_EQ(s().keyTimer, keyTimer);
  play->RunUntilStep(Step::GameFrame);
  EXPECT_TRUE(play->ShowsText(play->Frame(), 18, 75, "My\x94s ", kColor[1]));  // presented again
  EXPECT_EQ(s().turnPlayer, turn);
  EXPECT_EQ(s().shipX[1], 300);
  EXPECT_EQ(s().shipX[3], 440);
  EXPECT_EQ(s().taggerCount, 2);
  play->RunFrames(1);
  EXPECT_EQ(s().shipX[3], 445);
}

TEST_F(CatchScreen, LastFreeShipWinsTheRound) {
  const struct {
    float roundNo;
    Step next;
  } cases[] = {{2, Step::RoundStart}, {5, Step::GameOverScreen}};
  for (const auto& c : cases) {
    CatchInFirstFrame(3, {1, 3});
    s().roundNo = c.roundNo;
    // roundNo is raised before the screen is presented, so check the state at the wait.
    EXPECT_EQ(AnswerCatchScreen(), c.next);
    EXPECT_EQ(s().roundNo, c.roundNo + 1);
    EXPECT_EQ(s().gameOver, c.next == Step::GameOverScreen ? 1 : 0);
    const rt::Image& f = play->Frame();
    EXPECT_TRUE(play->ShowsText(f, 24, 64, "Voittaja saa 3 pistetta!", kPureWhite));
    EXPECT_TRUE(play->ShowsText(f, 3, 32, "ACE: 1", kColor[1]));
    EXPECT_TRUE(play->ShowsText(f, 3, 118, "BO: 3", kColor[2]));
  }
}

TEST_F(CatchScreen, RoundWonLineForEightPlayers) {
  CatchInFirstFrame(8, {1, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(AnswerCatchScreen(), Step::RoundStart);
  EXPECT_TRUE(play->ShowsText(play->Frame(), 24, 64, "Voittaja saa 8 pistetta!", kPureWhite));
  EXPECT_EQ(s().score[2], 8);
}

TEST_F(CatchScreen, EveryWaitingKeyIsDropped) {
  CatchInFirstFrame(2);
  play->PressAt(play->Now() + 0.5, "+");
  play->PressAt(play->Now() + 0.6, rt::kKeyUp);
  play->PressAt(play->Now() + 0.7, rt::kKeyEsc);
  EXPECT_EQ(play->RunUntil([](Step st) { return st != Step::ShipCaught; }), Step::RoundInit);
  EXPECT_EQ(play->runtime.input().keys.Waiting(), 0);
  EXPECT_TRUE(s().lastKey.empty());
  play->Wait(0.3);
  play->RunFrames(3);
  EXPECT_EQ(s().frameDelayMs, 30);
  EXPECT_EQ(s().roundStarted, 0);
}

TEST_F(CatchScreen, PressesWithoutACodeAndPauses) {
  const std::string& none = scenario::kPressWithoutCode;
  const std::string& pause = scenario::kPause;
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // one every 0.2 s from 0.5 s into the wait
    bool goesOn;
  };
  const std::vector<Case> cases = {
      {"ø", {none}, true},
      {"Pause, Shift, x", {pause, none, "x"}, false},
      {"Pause, Shift, x, ø", {pause, none, "x", none}, true},
  };
  for (const Case& c : cases) {
    CatchInFirstFrame(2);
    scenario::ScheduleKeys(play->host, play->Now() + 0.5, c.keys);
    // A key well after the sequence ends a wait the sequence left going.
    const double late = play->Now() + 0.5 + 0.2 * static_cast<double>(c.keys.size()) + 1.0;
    play->PressAt(late, "z");
    EXPECT_EQ(play->RunUntil([](Step st) { return st != Step::ShipCaught; }), Step::RoundInit)
        << c.name;
    EXPECT_EQ(play->Now() < late, c.goesOn) << c.name << ": left at " << play->Now();
  }
}

}  // namespace
