// The player-count and rounds prompts: which keys count, what the screens show and how,
// and the way back from the menu.
#include <gtest/gtest.h>

#include "game/screens.h"
#include "tests/scenario/scenario.h"
#include "tests/scenario/screens_fixture.h"

namespace {

using game::ReturnPoint;
using game::Step;

// Colour of the set-up prompts' text.
constexpr rt::Color kPromptWhite = 0xFFFCFCFC;

class SetupTest : public ::testing::Test {
 protected:
  // The prepared count of 2 is the baseline that the rejected keys must leave unchanged.
  SetupTest() { sc.PrepareGame(2); }
  void Start(Step first) {
    play = std::make_unique<screens::Play>(sc.host, sc.g, first);
    ASSERT_TRUE(play->AdvanceBy(0.05));
  }
  void Press(const std::string& key, double thenWait = 0.1) {
    play->Press(key);
    ASSERT_TRUE(play->AdvanceBy(thenWait));
  }

  scenario::Scenario sc;
  std::unique_ptr<screens::Play> play;
};

TEST_F(SetupTest, PlayerCountPromptIsShownOnlyByAutomaticPresentation) {
  Start(Step::SetupPlayers);
  ASSERT_TRUE(play->AdvanceBy(0.3));
  EXPECT_TRUE(sc.runtime.AutoPresentOn());
  EXPECT_TRUE(sc.ShowsText(sc.Frame(), 21, 68, "Kuinka monta pelaajaa? 1-4", kPromptWhite));
  // The screen is cleared before the prompt is drawn, so pixels outside the text read 0.
  EXPECT_EQ(screens::Pixel(sc.Frame(), 240, 60), 0u);  // cleared to transparent black
}

TEST_F(SetupTest, OnlyDigitsOneToEightSetThePlayerCount) {
  Start(Step::SetupPlayers);
  // None of these keys is a digit from 1 to 8. Each is ignored, so the screen stays up and the
  // count stays 2.
  for (const std::string& key : {std::string("9"), std::string("0"), std::string("a"), std::string("+"), rt::kKeyUp, rt::kKeyEnter, std::string(" ")}) {
    Press(key);
    EXPECT_EQ(play->step(), Step::SetupPlayers) << key;
    EXPECT_EQ(sc.s().playerCount, 2) << key;
  }
  const struct {
    const char* key;
    float players;
  } cases[] = {{"1", 1}, {"4", 4}, {"5", 5}, {"8", 8}, {"3", 3}};
  for (const auto& c : cases) {
    // Every case opens a new set-up screen on the same scenario.
    play.reset();
    Start(Step::SetupPlayers);
    Press(c.key);
    EXPECT_EQ(sc.s().playerCount, c.players) << c.key;
    EXPECT_NE(play->step(), Step::SetupPlayers) << c.key;
  }
}

TEST_F(SetupTest, SetUpForgetsShipChoicesAndKeysTypedAhead) {
  sc.s().shipChoice[1] = 3;
  sc.s().shipChoice[10] = 2;
  sc.s().gameOver = 1;
  // The key is pressed before the set-up starts. The set-up drops it, so the count stays at 2.
  sc.Press("3");  // typed ahead on the title screen
  Start(Step::SetupPlayers);
  ASSERT_TRUE(play->AdvanceBy(0.5));
  EXPECT_EQ(play->step(), Step::SetupPlayers);
  EXPECT_EQ(sc.s().playerCount, 2);
  EXPECT_EQ(sc.s().gameOver, 0);
  // The set-up clears every ship choice from index 0 to 10, including player 10's.
  for (int p = 0; p <= 10; ++p) EXPECT_EQ(sc.s().shipChoice[p], 0) << p;
}

TEST_F(SetupTest, OnePlayerSkipsTheRoundsPrompt) {
  sc.s().roundCount = 7;
  Start(Step::SetupPlayers);
  Press("1");
  EXPECT_TRUE(play->UntilIn(Step::AskName));
  // With one player the rounds step is entered but passes straight on to the names, and the stored
  // round count of 7 is left as it was.
  EXPECT_EQ(sc.s().roundCount, 7);
  EXPECT_EQ(play->history(),
            (std::vector<Step>{Step::SetupPlayers, Step::AskRounds, Step::EnterNames, Step::AskName}));
}

TEST_F(SetupTest, RoundsPromptShowsTheCountWithItsDigitInColumn97) {
  Start(Step::AskRounds);
  ASSERT_TRUE(play->AdvanceBy(0.1));
  EXPECT_TRUE(sc.ShowsText(sc.Frame(), 21, 68, "Kuinka monta kierrosta? +/-  5 ", kPromptWhite));
  // The text from column 68 puts the number field at column 96. A one-digit count such as 5 shows
  // its digit in column 97.
  EXPECT_TRUE(sc.ShowsText(sc.Frame(), 21, 97, "5", kPromptWhite));
  // Unlike the player-count screen, this screen runs with automatic presentation off.
  EXPECT_FALSE(sc.runtime.AutoPresentOn());  // every pass presents by itself
}

// The keys +, Right and Up add one round, and -, Left and Down take one away. The count stays
// within 1..20. For example, 19 followed by three + presses stops at 20. The keys 0, x and space
// change nothing.
TEST_F(SetupTest, RoundsKeys) {
  const struct {
    float start;
    std::vector<std::string> keys;
    float rounds;
  } cases[] = {
      {5, {"+"}, 6},
      {5, {rt::kKeyRight, rt::kKeyUp}, 7},
      {5, {"-", rt::kKeyLeft, rt::kKeyDown}, 2},
      {20, {"+", rt::kKeyUp}, 20},
      {1, {"-", rt::kKeyDown}, 1},
      {19, {"+", "+", "+"}, 20},
      {5, {"0", "x", " "}, 5},
  };
  for (const auto& c : cases) {
    play.reset();
    sc.s().roundCount = c.start;
    Start(Step::AskRounds);
    for (const auto& key : c.keys) Press(key);
    EXPECT_EQ(sc.s().roundCount, c.rounds);
    EXPECT_EQ(play->step(), Step::AskRounds);
    // The screen shows the count alone: no digit of an older count is left over.
    EXPECT_TRUE(sc.ShowsText(sc.Frame(), 21, 68,
                             "Kuinka monta kierrosta? +/- " + game::NumberText(c.rounds) + "   ",
                             kPromptWhite));
  }
}

// A digit key sets the count directly, here 15 becomes 1. The screen then holds the new count for
// at least 0.5 seconds and less than 0.6 seconds before the names start.
TEST_F(SetupTest, DigitSetsTheRoundsShowsThemHalfASecondAndGoesOn) {
  sc.s().roundCount = 15;
  Start(Step::AskRounds);
  ASSERT_TRUE(play->AdvanceBy(0.1));
  const double pressed = sc.Now();
  play->Press("1");
  ASSERT_TRUE(play->UntilIn(Step::AskName));
  EXPECT_EQ(sc.s().roundCount, 1);
  EXPECT_GE(sc.Now() - pressed, 0.5);
  EXPECT_LT(sc.Now() - pressed, 0.6);
}

TEST_F(SetupTest, EnterKeepsTheRoundsAndKeysAfterItReachTheNameEditor) {
  Start(Step::AskRounds);
  play->Press(rt::kKeyEnter);
  // The name is typed 0.01 seconds after Enter. It is not dropped, and it reaches the name editor.
  sc.host.TypeTextAt(sc.Now() + 0.01, "Zed\r");
  ASSERT_TRUE(play->UntilIn(Step::PickShip));
  EXPECT_EQ(sc.s().roundCount, 5);
  EXPECT_EQ(sc.s().playerName[1], "Zed");
}

TEST_F(SetupTest, EscOnTheRoundsScreenAndBack) {
  sc.s().roundCount = 9;
  Start(Step::AskRounds);
  const std::size_t depth = sc.s().returnStack.count();
  // Esc pushes a return entry for this screen, and the j that follows pops it again.
  Press(rt::kKeyEsc);
  EXPECT_EQ(play->step(), Step::ShowMenu);
  EXPECT_EQ(sc.s().returnStack.count(), depth + 1);
  Press("j");
  EXPECT_EQ(play->step(), Step::AskRounds);
  EXPECT_EQ(sc.s().returnStack.count(), depth);
  EXPECT_EQ(sc.s().roundCount, 9);
  EXPECT_EQ(sc.s().playerCount, 2);
  // The kept count 9 is shown again in the number field, which starts at column 96.
  EXPECT_TRUE(sc.ShowsText(sc.Frame(), 21, 96, " 9 ", kPromptWhite));
}

TEST_F(SetupTest, EscOnThePlayerCountScreenAndBackStartsItOver) {
  Start(Step::SetupPlayers);
  Press(rt::kKeyEsc);
  EXPECT_EQ(play->step(), Step::ShowMenu);
  // This ship choice is set while the menu is up. Returning to the set-up must clear it again.
  sc.s().shipChoice[2] = 4;
  sc.host.PressKeyAt(sc.Now(), "J");
  // Both keys are queued at the same moment. J returns to the set-up, which then drops the waiting
  // "6", so the count stays at 2.
  sc.host.PressKeyAt(sc.Now(), "6");  // waiting when the screen starts over: discarded
  ASSERT_TRUE(play->AdvanceBy(0.5));
  EXPECT_EQ(play->step(), Step::SetupPlayers);
  EXPECT_EQ(sc.s().playerCount, 2);
  EXPECT_EQ(sc.s().shipChoice[2], 0);
  // The history shows the set-up started over as a new step after the menu, with no step in
  // between.
  EXPECT_EQ(play->history(), (std::vector<Step>{Step::SetupPlayers, Step::ShowMenu, Step::SetupPlayers}));
}

}  // namespace
