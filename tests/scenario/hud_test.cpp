// The heads-up texts of a game frame: round counter, the title in the colour of the player
// whose turn it is, the menu hint, and the score lines at their cells.
#include <gtest/gtest.h>

#include "game/road.h"
#include "tests/scenario/scenario.h"

namespace {

using game::Step;
using scenario::Scenario;

// Indexed by player number, with slot 0 unused; the score lines and the title below are checked
// against these colours.
constexpr rt::Color kPlayerColor[9] = {0,          0xFF00A800, 0xFFA800A8, 0xFF00A8A8, 0xFFA80000,
                                       0xFFA85400, 0xFF5454FC, 0xFFFC5454, 0xFFFCFC54};
// White of the round counter "n/m" on row 3.
constexpr rt::Color kRoundColor = 0xFFFCFCFC;
constexpr rt::Color kHintColor = 0xFFCCCCCC;

TEST(Hud, OnePlayerHasNoRoundCounter) {
  Scenario play;
  play.PrepareGame(1);
  play.RunFrames(1);
  const rt::Image& frame = play.Frame();
  // With one player, none of the eight cells from column 78 on row 3 holds the counter's white.
  EXPECT_TRUE(play.NoColorInCells(frame, 3, 78, 8, kRoundColor));
  EXPECT_TRUE(play.ShowsText(frame, 4, 76, "SELVANOZIRPA", kPlayerColor[1]));
  EXPECT_TRUE(play.ShowsText(frame, 43, 76, "VALIKKO (ESC)", kHintColor));
  EXPECT_TRUE(play.ShowsText(frame, 3, 32, "ACE: 0", kPlayerColor[1]));
}

TEST(Hud, EightScoreLinesAtTheirCells) {
  Scenario play;
  // The expected lines show each name in capitals, with its 0x84 byte kept as it is.
  play.PrepareGame(8, {"Ace", "bo", "cid\x84", "D-9", "e", "Fay", "Gustavus", "hal"});
  play.ChooseChaser(1);
  // Index 0 is unused. A score of zero or more is shown after a space, and a negative one has its
  // minus in that place, so -1 gives "BO:-1" and 10 gives "E: 10".
  const float scores[9] = {0, 3, -1, 0, -2, 10, 0, 1, 20};
  for (int p = 1; p <= 8; ++p) play.s().score[p] = scores[p];
  play.s().roundNo = 12;
  play.s().roundCount = 20;
  play.RunFrames(1);
  const rt::Image& frame = play.Frame();
  const struct {
    int player, row, column;
    const char* text;
  } lines[] = {{1, 3, 32, "ACE: 3"},  {2, 3, 118, "BO:-1"},       {3, 43, 32, "CID\x84: 0"},
               {4, 43, 118, "D-9:-2"}, {5, 3, 52, "E: 10"},       {6, 3, 98, "FAY: 0"},
               {7, 43, 52, "GUSTAVUS: 1"}, {8, 43, 98, "HAL: 20"}};
  // Players 1, 5, 6 and 2 take columns 32, 52, 98 and 118 of row 3, and players 3, 7, 8 and 4 take
  // the same columns of row 43.
  for (const auto& line : lines) {
    EXPECT_TRUE(play.ShowsText(frame, line.row, line.column, line.text, kPlayerColor[line.player]))
        << "player " << line.player;
  }
  EXPECT_TRUE(play.ShowsText(frame, 3, 80, "12/20", kRoundColor));
  EXPECT_TRUE(play.ShowsText(frame, 4, 76, "SELVANOZIRPA", kPlayerColor[1]));
}

TEST(Hud, RoundCounterWithTwoPlayers) {
  Scenario play;
  play.PrepareGame(2);
  play.RunFrames(1);
  EXPECT_TRUE(play.ShowsText(play.Frame(), 3, 80, "1/5", kRoundColor));
  // The counter "1/5" fills columns 80 to 82 only.
  EXPECT_TRUE(play.NoColorInCells(play.Frame(), 3, 83, 2, kRoundColor));
}

// The turn passes before the ship loop, so the title changes colour in that same frame.
TEST(Hud, TitleTakesTheNewTurnColourInTheFrameTheTurnPasses) {
  Scenario play;
  play.PrepareGame(3);
  play.ChooseChaser(2);
  play.RunFrames(1);
  EXPECT_TRUE(play.ShowsText(play.Frame(), 4, 76, "SELVANOZIRPA", kPlayerColor[2]));
  play.Wait(0.3);
  // Pressing down passes the turn from player 2 to player 3.
  play.Press(rt::kKeyDown);
  play.RunFrames(1);
  EXPECT_EQ(play.s().turnPlayer, 3);
  EXPECT_TRUE(play.ShowsText(play.Frame(), 4, 76, "SELVANOZIRPA", kPlayerColor[3]));
}

}  // namespace
