// The in-game menu: what it shows in each situation, every key, the settings it changes,
// the return stack, and the end prompt.
#include <gtest/gtest.h>

#include "game/screens.h"
#include "tests/scenario/scenario.h"
#include "tests/scenario/screens_fixture.h"

namespace {

using game::ReturnPoint;
using game::Step;

// Colour of ordinary item text. The hotkey letter of each item, the "+/-" mark, the chosen edge
// word and the chosen sound level are drawn in kGreen instead.
constexpr rt::Color kItemWhite = 0xFFFCFCFC;
constexpr rt::Color kGreen = 0xFF00A800;
// Colour of the menu panel's border, which is checked at its corners.
constexpr rt::Color kMagenta = 0xFFFC54FC;
constexpr rt::Color kBlack = 0xFF000000;

class MenuTest : public ::testing::Test {
 protected:
  // Each TEST_F gets a new fixture, so every test starts from a prepared two-player game. Loops
  // inside one test reuse this sc.
  MenuTest() { sc.PrepareGame(2); }
  // The menu entered as a caller does: its return point recorded, over the screen as is.
  void OpenMenu(ReturnPoint from) {
    // The entry is pushed before the menu step starts, just as a caller would do it. Returning
    // with Jatka or Esc pops it, so depth checks see one extra entry while the menu is up.
    sc.s().returnStack.Push(from);
    play = std::make_unique<screens::Play>(sc.host, sc.g, Step::ShowMenu);
    // An ASSERT inside this void helper only returns from the helper, so the calling test keeps
    // running after a failure here.
    ASSERT_TRUE(play->AdvanceBy(0.1));
  }
  // Presses the key and runs 0.1 seconds, so the key is handled and the redraw is finished before
  // the test looks at the frame.
  void Key(const std::string& key) {
    play->Press(key);
    ASSERT_TRUE(play->AdvanceBy(0.1));
  }
  const rt::Image& Shown() { return sc.Frame(); }
  // True when the 20 cells from column 68 on this text row hold neither item white nor green,
  // which means the menu left that item out. Row 20 is Jatka, 21 Aloita alusta, 22 Valitse
  // pelaajat and 27 Lopeta.
  bool RowBlack(int row) {
    return sc.NoColorInCells(Shown(), row, 68, 20, kItemWhite) &&
           sc.NoColorInCells(Shown(), row, 68, 20, kGreen);
  }

  scenario::Scenario sc;
  std::unique_ptr<screens::Play> play;
};

TEST_F(MenuTest, PanelAndItemsWhileAGameRuns) {
  sc.s().roundStarted = 1;
  OpenMenu(ReturnPoint::ReturnToPlay);
  const rt::Image& f = Shown();
  EXPECT_TRUE(sc.runtime.AutoPresentOn());
  // The border is three pixels thick on every side: x 500–502 and 798–800, y 285–287 and 458–460.
  // The black inside starts at (503, 288), and (801, 461) lies outside the panel.
  EXPECT_EQ(screens::Pixel(f, 500, 285), kMagenta);
  EXPECT_EQ(screens::Pixel(f, 800, 460), kMagenta);
  EXPECT_EQ(screens::Pixel(f, 502, 287), kMagenta);
  EXPECT_EQ(screens::Pixel(f, 503, 288), kBlack);
  EXPECT_EQ(screens::Pixel(f, 797, 457), kBlack);
  EXPECT_EQ(screens::Pixel(f, 798, 458), kMagenta);
  EXPECT_NE(screens::Pixel(f, 801, 461), kMagenta);
  // Each item's key letter sits in column 68 in green, and the rest of its word starts in column
  // 69 in white. Row 23 is left empty between the actions and the settings.
  EXPECT_TRUE(sc.ShowsText(f, 20, 68, "J", kGreen));
  EXPECT_TRUE(sc.ShowsText(f, 20, 69, "atka", kItemWhite));
  EXPECT_TRUE(sc.ShowsText(f, 21, 68, "A", kGreen));
  EXPECT_TRUE(sc.ShowsText(f, 21, 69, "loita alusta", kItemWhite));
  EXPECT_TRUE(sc.ShowsText(f, 22, 68, "V", kGreen));
  EXPECT_TRUE(sc.ShowsText(f, 22, 69, "alitse pelaajat", kItemWhite));
  EXPECT_TRUE(RowBlack(23));
  // The speed row shows the frame delay on a 1–5 scale. SettingKeys shows that the shown value is
  // 6 − frameDelayMs / 10, so the prepared 30 ms shows " 3 ".
  EXPECT_TRUE(sc.ShowsText(f, 24, 68, "Nopeus: ", kItemWhite));
  EXPECT_TRUE(sc.ShowsText(f, 24, 76, "+/-", kGreen));
  EXPECT_TRUE(sc.ShowsText(f, 24, 79, " 3 ", kItemWhite));
  // The current edge mode (Wrap here) is green over its whole word. The other modes show only
  // their key letter in green.
  EXPECT_TRUE(sc.ShowsText(f, 25, 68, "Reuna: ", kItemWhite));
  EXPECT_TRUE(sc.ShowsText(f, 25, 75, "Wrap", kGreen));
  EXPECT_TRUE(sc.ShowsText(f, 25, 79, " ", kItemWhite));
  EXPECT_TRUE(sc.ShowsText(f, 25, 80, "B", kGreen));
  EXPECT_TRUE(sc.ShowsText(f, 25, 81, "ounce ", kItemWhite));
  EXPECT_TRUE(sc.ShowsText(f, 25, 87, "S", kGreen));
  EXPECT_TRUE(sc.ShowsText(f, 25, 88, "top", kItemWhite));
  // The sound levels 0, 1 and 2 sit in columns 75, 77 and 79, and only the current level, 1 here,
  // is green.
  EXPECT_TRUE(sc.ShowsText(f, 26, 68, "\x8E\x84net: 0 ", kItemWhite));
  EXPECT_TRUE(sc.ShowsText(f, 26, 77, "1", kGreen));
  EXPECT_TRUE(sc.ShowsText(f, 26, 78, " 2", kItemWhite));
  EXPECT_TRUE(sc.ShowsText(f, 27, 68, "L", kGreen));
  EXPECT_TRUE(sc.ShowsText(f, 27, 69, "opeta", kItemWhite));
}

// In the first two cases the state is the same, so only the labels differ. Read together, the
// cases show two rules. Jatka is hidden whenever gameOver is set. Aloita alusta appears once a
// round has started or the game is over.
TEST_F(MenuTest, WhatEachSituationOffers) {
  const struct {
    const char* situation;
    float roundStarted, gameOver;
    bool jatka, aloita;
  } cases[] = {
      {"set-up before any game", 0, 0, true, false},
      {"play before the first steer", 0, 0, true, false},
      {"play after a steer", 1, 0, true, true},
      {"results screen", 1, 1, false, true},
      {"results screen, round not started", 0, 1, false, true},
  };
  for (const auto& c : cases) {
    // The return stack is never cleared between cases, so it grows by one entry on each pass. Only
    // the drawn rows are checked.
    play.reset();
    sc.s().roundStarted = c.roundStarted;
    sc.s().gameOver = c.gameOver;
    OpenMenu(ReturnPoint::ReturnToPlay);
    EXPECT_EQ(RowBlack(20), !c.jatka) << c.situation;
    EXPECT_EQ(RowBlack(21), !c.aloita) << c.situation;
    EXPECT_FALSE(RowBlack(22)) << c.situation;
    EXPECT_FALSE(RowBlack(27)) << c.situation;
  }
}

// Each setting key is tried from a given state. "-" adds 10 ms of delay up to 50, and "+" takes
// off 10 ms down to 10. So "-" from 30 gives 40 and shows " 2 ", while "+" from 10 stays at 10. W,
// B and S in either case set edge mode 1, 2 or 3. The digits 0–2 set the sound level. Other keys
// change nothing but still redraw.
TEST_F(MenuTest, SettingKeys) {
  const struct {
    std::string key;
    float delayBefore, delayAfter;
    std::int16_t edgeBefore, edgeAfter;
    std::int16_t soundBefore, soundAfter;
    const char* speedShown;
  } cases[] = {
      {"-", 30, 40, 1, 1, 1, 1, " 2 "},  {"-", 50, 50, 1, 1, 1, 1, " 1 "},
      {"+", 30, 20, 1, 1, 1, 1, " 4 "},  {"+", 10, 10, 1, 1, 1, 1, " 5 "},
      {"w", 30, 30, 2, 1, 1, 1, " 3 "},  {"W", 30, 30, 3, 1, 1, 1, " 3 "},
      {"b", 30, 30, 1, 2, 1, 1, " 3 "},  {"B", 30, 30, 2, 2, 1, 1, " 3 "},
      {"s", 30, 30, 1, 3, 1, 1, " 3 "},  {"S", 30, 30, 2, 3, 1, 1, " 3 "},
      {"0", 30, 30, 1, 1, 1, 0, " 3 "},  {"1", 30, 30, 1, 1, 2, 1, " 3 "},
      {"2", 30, 30, 1, 1, 0, 2, " 3 "},  {"x", 30, 30, 1, 1, 1, 1, " 3 "},
      {rt::kKeyEnter, 30, 30, 1, 1, 1, 1, " 3 "}, {rt::kKeyUp, 30, 30, 1, 1, 1, 1, " 3 "},
  };
  for (const auto& c : cases) {
    play.reset();
    sc.s().frameDelayMs = c.delayBefore;
    sc.s().edgeMode = c.edgeBefore;
    sc.s().soundLevel = c.soundBefore;
    OpenMenu(ReturnPoint::ReturnToPlay);
    // The depth is taken after the menu has opened, so a setting key must neither push nor pop.
    const std::size_t depth = sc.s().returnStack.count();
    const long steps = play->stepsStarted();
    Key(c.key);
    EXPECT_EQ(play->step(), Step::ShowMenu) << c.key;
    // stepsStarted rising by exactly one means the menu step ran once more to redraw, and did not
    // move to any other step.
    EXPECT_EQ(play->stepsStarted(), steps + 1) << c.key;  // redrawn once
    EXPECT_EQ(sc.s().returnStack.count(), depth) << c.key;
    EXPECT_EQ(sc.s().frameDelayMs, c.delayAfter) << c.key;
    EXPECT_EQ(sc.s().edgeMode, c.edgeAfter) << c.key;
    EXPECT_EQ(sc.s().soundLevel, c.soundAfter) << c.key;
    const rt::Image& f = Shown();
    EXPECT_TRUE(sc.ShowsText(f, 24, 79, c.speedShown, kItemWhite)) << c.key;
    const char* words[3] = {"Wrap", "Bounce", "Stop"};
    // Each word starts where the previous one ends plus a space. Wrap runs from 75 to 78, so
    // Bounce starts at 80. Bounce runs from 80 to 85, so Stop starts at 87.
    const int columns[3] = {75, 80, 87};
    for (int m = 0; m < 3; ++m) {
      const std::string word = words[m];
      // The edge modes are numbered 1–3 in the order of words[], so slot m is the chosen mode when
      // m + 1 equals edgeAfter.
      if (m + 1 == c.edgeAfter) {
        EXPECT_TRUE(sc.ShowsText(f, 25, columns[m], word, kGreen)) << c.key << " " << word;
      } else {
        EXPECT_TRUE(sc.ShowsText(f, 25, columns[m], word.substr(0, 1), kGreen)) << c.key;
        EXPECT_TRUE(sc.ShowsText(f, 25, columns[m] + 1, word.substr(1), kItemWhite)) << c.key;
      }
    }
    for (int level = 0; level <= 2; ++level) {
      // Level n is drawn at column 75 + 2n, for example level 2 at 79.
      EXPECT_TRUE(sc.ShowsText(f, 26, 75 + 2 * level, std::to_string(level),
                               level == c.soundAfter ? kGreen : kItemWhite))
          << c.key << " level " << level;
    }
  }
}

// Every caller's return point leads back to its own step, and this holds for J, j and Esc alike.
// Each case uses a new three-player scenario, so the stack and the timer start the same every
// time.
TEST_F(MenuTest, ReturnsToEachCaller) {
  const struct {
    ReturnPoint point;
    Step resumes;
  } cases[] = {
      {ReturnPoint::ReturnToPlayerCount, Step::SetupPlayers},
      {ReturnPoint::ReturnToRounds, Step::AskRounds},
      {ReturnPoint::ReturnToShipChoice, Step::PickShip},
      {ReturnPoint::ReturnToChaserChoice, Step::ChooseTagger},
      {ReturnPoint::ReturnToPlay, Step::ReturnToPlay},
  };
  for (const std::string& key : {std::string("J"), std::string("j"), rt::kKeyEsc}) {
    for (const auto& c : cases) {
      play.reset();
      scenario::Scenario fresh;
      fresh.PrepareGame(3);
      fresh.s().setupPlayer = 1;
      fresh.s().selectCursor = 1;
      // After the return only this older entry is left, so the menu pops exactly the top entry.
      fresh.s().returnStack.Push(ReturnPoint::ReturnAfterGameOver);  // an older entry
      fresh.s().returnStack.Push(c.point);
      fresh.s().roundTimer = 0;
      screens::Play p(fresh.host, fresh.g, Step::ShowMenu);
      p.Press(key);
      ASSERT_TRUE(p.UntilStarted(c.resumes));
      const std::vector<Step>& h = p.history();
      ASSERT_GE(h.size(), 2u);
      // h[0] is the menu itself, so the step that follows it must be the resumed screen.
      EXPECT_EQ(h[1], c.resumes) << key;
      EXPECT_EQ(fresh.s().returnStack.count(), 1u) << key;
      // Every return sets roundTimer, which was 0 before, to Now plus 12 × 3600 seconds, within 2.
      EXPECT_NEAR(fresh.s().roundTimer, 12 * 3600.0 + fresh.Now(), 2) << key;  // a fresh turn
    }
  }
}

// With gameOver set, Jatka is not offered. Its keys and Esc then leave the results entry on the
// stack and only redraw the menu.
TEST_F(MenuTest, AfterTheGameJatkaOnlyRedraws) {
  sc.s().gameOver = 1;
  sc.s().roundStarted = 1;
  OpenMenu(ReturnPoint::ReturnAfterGameOver);
  for (const std::string& key : {std::string("J"), std::string("j"), rt::kKeyEsc}) {
    Key(key);
    EXPECT_EQ(play->step(), Step::ShowMenu);
    EXPECT_EQ(sc.s().returnStack.count(), 1u);
  }
  EXPECT_TRUE(RowBlack(20));
}

// Aloita alusta runs NewGame right after the menu and then waits for the chaser choice. It keeps
// the caller's entry, clears the scores and keeps the names.
TEST_F(MenuTest, AloitaAlustaStartsANewGameAndLeavesItsEntry) {
  for (const std::string key : {"A", "a"}) {
    play.reset();
    scenario::Scenario fresh;
    fresh.PrepareGame(3);
    fresh.s().roundStarted = 1;
    fresh.s().score[2] = 5;
    fresh.s().returnStack.Push(ReturnPoint::ReturnToPlay);
    screens::Play p(fresh.host, fresh.g, Step::ShowMenu);
    p.Press(key);
    ASSERT_TRUE(p.UntilWaitingIn(Step::ChooseTagger));
    EXPECT_EQ(p.history()[1], Step::NewGame);
    EXPECT_EQ(fresh.s().returnStack.count(), 1u);
    EXPECT_EQ(fresh.s().score[2], 0);
    EXPECT_EQ(fresh.s().playerName[2], "Bo");  // same players, names and ships
  }
}

// Without a started round the A key is ignored. The history shows the menu drawn and then drawn
// again.
TEST_F(MenuTest, AloitaAlustaWithoutAStartedRoundOnlyRedraws) {
  sc.s().roundStarted = 0;
  OpenMenu(ReturnPoint::ReturnToRounds);
  Key("a");
  EXPECT_EQ(play->step(), Step::ShowMenu);
  EXPECT_EQ(play->history(), (std::vector<Step>{Step::ShowMenu, Step::ShowMenu}));
}

// Valitse pelaajat goes to the player-count screen without popping the caller's entry, and clears
// gameOver.
TEST_F(MenuTest, ValitsePelaajatGoesToTheSetUpAndLeavesItsEntry) {
  for (const std::string key : {"V", "v"}) {
    play.reset();
    sc.s().gameOver = 1;
    OpenMenu(ReturnPoint::ReturnAfterGameOver);
    const std::size_t depth = sc.s().returnStack.count();
    Key(key);
    EXPECT_EQ(play->step(), Step::SetupPlayers);
    EXPECT_EQ(sc.s().returnStack.count(), depth);
    EXPECT_EQ(sc.s().gameOver, 0);
  }
}

TEST_F(MenuTest, AfterValitsePelaajatInAStartedRoundANewGameStartsAtOnce) {
  // A started round, then back to the set-up: the rounds screen's menu still offers a new
  // game with the players as they stand.
  sc.s().roundStarted = 1;
  OpenMenu(ReturnPoint::ReturnToPlay);
  // v goes to the set-up, and "2" sets the count and moves on to the rounds prompt.
  Key("v");
  Key("2");  // two players, as before
  ASSERT_EQ(play->step(), Step::AskRounds);
  Key(rt::kKeyEsc);
  EXPECT_FALSE(RowBlack(21));
  Key("A");
  ASSERT_TRUE(play->UntilStarted(Step::GameFrame));
  // There are two entries: the ReturnToPlay entry pushed by OpenMenu, and the one pushed by Esc on
  // the rounds screen. Neither v nor A popped anything.
  EXPECT_EQ(sc.s().returnStack.count(), 2u);
}

TEST_F(MenuTest, RaisedPlayerCountHidesANewGameUntilEveryPlayerHasAShip) {
  // Two players played; the set-up was begun again for four. Players 3 and 4 have no
  // ship, and a new game would draw them: the menu does not offer it.
  sc.s().roundStarted = 1;
  OpenMenu(ReturnPoint::ReturnToPlay);
  Key("v");
  Key("4");
  ASSERT_EQ(play->step(), Step::AskRounds);
  Key(rt::kKeyEsc);
  // Players 3 and 4 have no ship, so row 21 stays black, and the "a" that follows is ignored.
  EXPECT_TRUE(RowBlack(21));
  Key("a");
  EXPECT_EQ(play->step(), Step::ShowMenu);
  Key("j");
  ASSERT_EQ(play->step(), Step::AskRounds);
  // Through the names and ships of all four; then the new game is offered again.
  play->Press(rt::kKeyEnter);
  // Every name lands on the ship screen. Enter takes slot 1 for players 1–3, and the break leaves
  // player 4 still choosing.
  for (const char* name : {"Ace\r", "Bo\r", "Cid\r", "Dee\r"}) {
    ASSERT_TRUE(play->UntilWaitingIn(Step::AskName));
    play->Type(name);
    ASSERT_TRUE(play->UntilWaitingIn(Step::PickShip));
    if (std::string(name) == "Dee\r") break;
    play->Press(rt::kKeyEnter);
  }
  Key(rt::kKeyEsc);
  EXPECT_TRUE(RowBlack(21)) << "player 4 has no ship yet";
  // Jatka returns to the ship screen, where Enter gives player 4 a ship. The set-up then goes on
  // to the chaser choice.
  Key("j");
  Key(rt::kKeyEnter);
  ASSERT_TRUE(play->UntilIn(Step::ChooseTagger));
  Key(rt::kKeyEsc);
  EXPECT_FALSE(RowBlack(21));
  Key("a");
  EXPECT_EQ(play->step(), Step::ChooseTagger);
  const auto& h = play->history();
  // NewGame is the third step from the end of the history, and the chaser choice is the last.
  EXPECT_EQ(h[h.size() - 3], Step::NewGame);
  EXPECT_EQ(sc.s().playerCount, 4);
}

// Lopeta does not end the run at once. It shows a green prompt on row 45 under the panel that is
// still drawn, and the run ends only after one more key.
TEST_F(MenuTest, LopetaEndsThroughTheEndPromptInGreen) {
  for (const std::string key : {"L", "l"}) {
    play.reset();
    scenario::Scenario fresh;
    fresh.PrepareGame(2);
    fresh.s().returnStack.Push(ReturnPoint::ReturnToPlay);
    screens::Play p(fresh.host, fresh.g, Step::ShowMenu);
    // The menu is drawn and waiting before the key arrives, so the press is read by the menu.
    ASSERT_TRUE(p.AdvanceBy(0.1));
    p.Press(key);
    ASSERT_TRUE(p.AdvanceBy(0.5));
    EXPECT_FALSE(p.Ended());
    EXPECT_TRUE(fresh.ShowsText(fresh.Frame(), 45, 1, "Press any key to continue", kGreen));
    EXPECT_EQ(screens::Pixel(fresh.Frame(), 500, 285), kMagenta);  // the panel stays above it
    p.Press("x");
    EXPECT_TRUE(p.RunToEnd(5));
  }
}

// Jatka with nothing on the stack leaves the menu for the error step.
TEST_F(MenuTest, ReturnWithAnEmptyStackFailsIntoTheErrorScreen) {
  play = std::make_unique<screens::Play>(sc.host, sc.g, Step::ShowMenu);
  Key("j");
  EXPECT_EQ(play->step(), Step::ErrorHandler);
}

// Here gameOver is not set, so Jatka is offered, and popping the results entry leads to the error
// step.
TEST_F(MenuTest, ReturnToTheResultsEntryFailsIntoTheErrorScreen) {
  sc.s().returnStack.Push(ReturnPoint::ReturnAfterGameOver);
  play = std::make_unique<screens::Play>(sc.host, sc.g, Step::ShowMenu);
  Key("j");
  EXPECT_EQ(play->step(), Step::ErrorHandler);
}

// The stack starts with room for 16384 entries. The push that makes the count equal to the
// capacity doubles the capacity. Pops come out last in, first out, and popping never lowers the
// capacity.
TEST(ReturnStack, StartsWithRoomFor16384AndDoubles) {
  game::ReturnStack stack;
  EXPECT_EQ(stack.capacity(), 16384u);
  for (int i = 0; i < 16383; ++i) stack.Push(ReturnPoint::ReturnAfterGameOver);
  EXPECT_EQ(stack.capacity(), 16384u);
  stack.Push(ReturnPoint::ReturnToRounds);
  EXPECT_EQ(stack.count(), 16384u);
  EXPECT_EQ(stack.capacity(), 32768u);
  EXPECT_EQ(stack.Pop(), ReturnPoint::ReturnToRounds);
  EXPECT_EQ(stack.Pop(), ReturnPoint::ReturnAfterGameOver);
  EXPECT_EQ(stack.capacity(), 32768u);  // never shrinks
}

}  // namespace
