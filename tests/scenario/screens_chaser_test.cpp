// New game, round start and the chaser-choice screen of three or more players.
#include <gtest/gtest.h>

#include "game/screens.h"
#include "tests/scenario/scenario.h"
#include "tests/scenario/screens_fixture.h"

namespace {

using game::Step;
using scenario::SheetColor;

// Opaque white, used by the screen for texts and for the selection box.
constexpr rt::Color kWhite = 0xFFFFFFFF;

// `play` stays null until Start, so Start must come before Key. ASSERT_TRUE inside these helpers
// returns only from the helper, not from the test.
class ChaserTest : public ::testing::Test {
 protected:
  void Prepare(int players) {
    sc.PrepareGame(players);
    sc.s().selectCursor = 1;
    // The value the screen itself computes, matching RowGeometryByPlayerCount; with four players
    // it is 500.
    sc.s().rowLeft = 600 - 25 * static_cast<float>(players);
  }
  void Start(Step first) {
    play = std::make_unique<screens::Play>(sc.host, sc.g, first);
    ASSERT_TRUE(play->AdvanceBy(0.1));
  }
  void Key(const std::string& key) {
    play->Press(key);
    // Advancing 0.1 virtual seconds lets the screen handle the key and redraw.
    ASSERT_TRUE(play->AdvanceBy(0.1));
  }

  scenario::Scenario sc;
  std::unique_ptr<screens::Play> play;
};

// Scores and chaser flags are set to non-zero values so the reset is visible. With three players,
// NewGame then goes on to the chaser choice.
TEST_F(ChaserTest, NewGameResetsTheGamesBookkeeping) {
  sc.PrepareGame(3);
  game::GameState& s = sc.s();
  for (int p = 1; p <= 3; ++p) s.score[p] = static_cast<float>(p * 2);
  s.score[5] = 9;  // beyond the player count: kept
  s.chosenTagger = 2, s.prevTurnPlayer = 3, s.gameOver = 1, s.roundNo = 4, s.roundStarted = 1;
  s.isTagger[1] = 1, s.isTagger[2] = 1, s.taggerCount = 2;
  Start(Step::NewGame);
  ASSERT_EQ(play->step(), Step::ChooseTagger);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(s.score[p], 0);
    EXPECT_EQ(s.isTagger[p], 0);
  }
  EXPECT_EQ(s.score[5], 9);
  EXPECT_EQ(s.chosenTagger, 0);
  EXPECT_EQ(s.prevTurnPlayer, 0);
  EXPECT_EQ(s.gameOver, 0);
  EXPECT_EQ(s.roundNo, 1);
  EXPECT_EQ(s.taggerCount, 0);
  EXPECT_EQ(s.roundStarted, 1);  // left as it was
}

// A fresh Scenario for each count keeps state from carrying over. With one or two players,
// RoundStart clears the chaser flags and goes straight to GameFrame.
TEST_F(ChaserTest, OneAndTwoPlayersHaveNoChaserChoice) {
  for (int players : {1, 2}) {
    scenario::Scenario fresh;
    fresh.PrepareGame(players);
    fresh.s().isTagger[1] = 1;
    fresh.s().taggerCount = 1;
    fresh.next = Step::RoundStart;
    EXPECT_EQ(fresh.RunUntilStep(Step::GameFrame), Step::GameFrame);
    EXPECT_EQ(fresh.s().isTagger[1], 0);
    EXPECT_EQ(fresh.s().taggerCount, 0);
  }
}

// Ship j is drawn facing right at x rowLeft + 50 j, y 350 to 381. With three players, rowLeft is
// 525 and the ships sit at 575, 625 and 675. The loop checks the top-left and bottom-right pixels
// of each ship.
TEST_F(ChaserTest, RowGeometryByPlayerCount) {
  const struct {
    int players;
    int rowLeft;
  } cases[] = {{3, 525}, {4, 500}, {5, 475}, {6, 450}, {7, 425}, {8, 400}};
  for (const auto& c : cases) {
    scenario::Scenario fresh;
    fresh.PrepareGame(c.players);
    fresh.s().selectCursor = 5;
    screens::Play p(fresh.host, fresh.g, Step::RoundStart);
    ASSERT_TRUE(p.AdvanceBy(0.1));
    ASSERT_EQ(p.step(), Step::ChooseTagger);
    EXPECT_EQ(fresh.s().rowLeft, c.rowLeft);
    EXPECT_EQ(fresh.s().selectCursor, 1);
    const rt::Image& frame = fresh.Frame();
    for (int j = 1; j <= c.players; ++j) {
      const int x = c.rowLeft + 50 * j;
      EXPECT_EQ(screens::Pixel(frame, x, 350), SheetColor(j, 2)) << c.players << " " << j;
      EXPECT_EQ(screens::Pixel(frame, x + 31, 381), SheetColor(j, 2)) << c.players << " " << j;
    }
    // The box: one pixel outside player 1's cell on every side.
    const int x1 = c.rowLeft + 50;
    EXPECT_EQ(screens::Pixel(frame, x1 - 1, 349), kWhite);
    EXPECT_EQ(screens::Pixel(frame, x1 + 32, 382), kWhite);
    EXPECT_EQ(screens::Pixel(frame, x1 + 16, 349), kWhite);
    // The box is one pixel thick: the row above its top edge is not white.
    EXPECT_NE(screens::Pixel(frame, x1 + 16, 348), kWhite);
    // x1 + 49 is where player 2's box would begin; only the selected ship is boxed.
    EXPECT_NE(screens::Pixel(frame, x1 + 49, 349), kWhite);  // not round player 2
  }
}

// The prompt "Valitkaa zirpa: " is 16 cells long starting at column 71, so the selected player's
// name starts at column 87.
TEST_F(ChaserTest, ScreenTexts) {
  Prepare(4);
  sc.s().roundNo = 12;
  sc.s().roundCount = 20;
  sc.s().playerName[3] = "Cidney";
  sc.s().selectCursor = 3;
  Start(Step::ChooseTagger);
  const rt::Image& frame = sc.Frame();
  EXPECT_TRUE(sc.ShowsText(frame, 21, 75, "KIERROS 12/20", kWhite));
  EXPECT_TRUE(sc.ShowsText(frame, 26, 71, "Valitkaa zirpa: ", kWhite));
  EXPECT_TRUE(sc.ShowsText(frame, 26, 87, "Cidney", 0xFF00A8A8));
  EXPECT_EQ(screens::Pixel(frame, 240, 60), 0xFFFCFCFCu);  // the playfield border
  EXPECT_EQ(screens::Pixel(frame, 300, 100), scenario::kBackdrop);
  // No heads-up texts of a game frame: no menu hint at (43, 76).
  EXPECT_TRUE(sc.NoColorInCells(frame, 43, 76, 13, 0xFFCCCCCC));
}

TEST_F(ChaserTest, SelectionKeys) {
  Prepare(4);
  Start(Step::ChooseTagger);
  const struct {
    std::string key;
    float cursor;
  } steps[] = {
      {rt::kKeyLeft, 4},  {rt::kKeyLeft, 3}, {rt::kKeyRight, 4}, {rt::kKeyRight, 1},
      {rt::kKeyRight, 2}, {rt::kKeyUp, 2},   {rt::kKeyDown, 2},  {"x", 2},
      {"5", 2},
  };
  // The cursor wraps both ways: Left from 1 goes to 4 and Right from 4 goes to 1. Up, Down and
  // other keys leave it unchanged, but each key still redraws once and chooses no chaser.
  for (const auto& st : steps) {
    const long before = play->stepsStarted();
    Key(st.key);
    EXPECT_EQ(sc.s().selectCursor, st.cursor);
    EXPECT_EQ(play->step(), Step::ChooseTagger);
    EXPECT_EQ(play->stepsStarted(), before + 1);  // one redraw per key
    EXPECT_EQ(sc.s().taggerCount, 0);
  }
  // The cursor ends on player 2, so the box's left edge lies one pixel left of 500 + 100.
  const int x = 500 + 50 * 2;
  EXPECT_EQ(screens::Pixel(sc.Frame(), x - 1, 349), kWhite);
  EXPECT_TRUE(sc.ShowsText(sc.Frame(), 26, 87, sc.s().playerName[2], 0xFFA800A8));
}

// With 0 moves player 1 is chosen, and with 2 moves player 3. turnPlayer starts at 4 so that its
// change to the chosen player is visible: the chaser steers first.
TEST_F(ChaserTest, EnterChoosesTheChaserWhoSteersFirst) {
  for (int moves : {0, 2}) {
    scenario::Scenario fresh;
    fresh.PrepareGame(5);
    fresh.s().turnPlayer = 4;
    screens::Play p(fresh.host, fresh.g, Step::RoundStart);
    for (int i = 0; i < moves; ++i) p.Press(rt::kKeyRight);
    p.Press(rt::kKeyEnter);
    ASSERT_TRUE(p.UntilStarted(Step::GameFrame));
    const int chosen = 1 + moves;
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(fresh.s().isTagger[j], j == chosen ? 1 : 0);
    EXPECT_EQ(fresh.s().taggerCount, 1);
    EXPECT_EQ(fresh.s().chosenTagger, chosen);
    EXPECT_EQ(fresh.s().turnPlayer, chosen);
  }
}

// With six players, Left from 1 wraps to 6, whose box starts one pixel left of 450 + 300.
TEST_F(ChaserTest, EscAndBackKeepsTheSelection) {
  Prepare(6);
  Start(Step::ChooseTagger);
  Key(rt::kKeyLeft);
  Key(rt::kKeyEsc);
  EXPECT_EQ(play->step(), Step::ShowMenu);
  Key(rt::kKeyEsc);  // Esc in the menu continues as "Jatka" does
  EXPECT_EQ(play->step(), Step::ChooseTagger);
  EXPECT_EQ(sc.s().selectCursor, 6);
  EXPECT_EQ(screens::Pixel(sc.Frame(), 450 + 300 - 1, 349), kWhite);
  // The screen was drawn anew: the menu's panel has gone.
  EXPECT_NE(screens::Pixel(sc.Frame(), 510, 300), 0xFF000000u);
}

// The cursor and chaser flags are set away from their start values, so RoundStart's reset is
// visible. The round total shown comes from the prepared game state.
TEST_F(ChaserTest, EveryRoundStartsAtPlayerOneWithNoChaser) {
  Prepare(3);
  sc.s().selectCursor = 3;
  sc.s().isTagger[2] = 1;
  sc.s().isTagger[3] = 1;
  sc.s().taggerCount = 3;
  sc.s().roundNo = 2;
  Start(Step::RoundStart);
  EXPECT_EQ(play->step(), Step::ChooseTagger);
  EXPECT_EQ(sc.s().selectCursor, 1);
  EXPECT_EQ(sc.s().taggerCount, 0);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(sc.s().isTagger[p], 0);
  EXPECT_TRUE(sc.ShowsText(sc.Frame(), 21, 75, "KIERROS 2/5", kWhite));
}

}  // namespace
