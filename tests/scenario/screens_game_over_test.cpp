// The results screen: the first pass showing the catch screen again, the masks, the
// panel by player count, the places with their ships, and the key that leads to the menu.
#include <gtest/gtest.h>

#include "game/screens.h"
#include "tests/scenario/scenario.h"
#include "tests/scenario/screens_fixture.h"

namespace {

using game::ReturnPoint;
using game::Step;
using scenario::SheetColor;

constexpr rt::Color kWhite = 0xFFFFFFFF;
constexpr rt::Color kMagenta = 0xFFFC54FC;
constexpr rt::Color kBlack = 0xFF000000;
constexpr rt::Color kCatchScreenMark = 0xFF123456;

rt::Color PlayerColorOf(int p) {
  constexpr rt::Color colors[9] = {0,          0xFF00A800, 0xFFA800A8, 0xFF00A8A8, 0xFFA80000,
                                   0xFFA85400, 0xFF5454FC, 0xFFFC5454, 0xFFFCFC54};
  return colors[p];
}

// One game over, played on its own scenario.
struct ResultsRun {
  // A game just ended with these scores; the catch screen was drawn and presented.
  void EndGame(const std::vector<float>& scores, std::int16_t soundLevel = 1) {
    sc.PrepareGame(static_cast<int>(scores.size()));
    for (std::size_t p = 1; p <= scores.size(); ++p) sc.s().score[p] = scores[p - 1];
    sc.s().gameOver = 1;
    sc.s().roundStarted = 1;
    sc.s().soundLevel = soundLevel;
    sc.runtime.SetDestination(rt::kScreen);
    sc.runtime.DrawLineOrBox({0, 0}, {1279, 719}, kCatchScreenMark, rt::BoxKind::FilledBox);
    sc.runtime.PresentFrame();
    framesAtEnd = sc.host.FrameCount();
    play = std::make_unique<screens::Play>(sc.host, sc.g, Step::GameOverScreen);
  }
  // Lets the results screen present `frames` frames of its own after the catch screen
  // (whose second presentation hands over nothing: the host shows it already).
  void ResultsFrames(int frames) {
    ASSERT_TRUE(play->Until([&] { return sc.host.FrameCount() >= framesAtEnd + frames; }));
  }

  scenario::Scenario sc;
  std::unique_ptr<screens::Play> play;
  int framesAtEnd = 0;
};

class GameOverTest : public ::testing::Test, public ResultsRun {};

TEST_F(GameOverTest, FirstPassShowsTheCatchScreenOnceMore) {
  EndGame({2, 1});
  const double end = sc.Now();
  // The first pass presents the catch screen unchanged, so the host goes on showing it;
  // the first results frame comes with the second pass, one frame wait later.
  ResultsFrames(1);
  EXPECT_NEAR(sc.Now() - end, 0.05, 1e-6);
  EXPECT_EQ(screens::Pixel(sc.Frame(), 640, 360) , kBlack);  // inside the panel
  EXPECT_EQ(sc.s().rankOrder[1], 1);
  EXPECT_EQ(sc.s().rankOrder[2], 2);
}

TEST_F(GameOverTest, FramesComeEveryFiftiethOfASecondAndAHalf) {
  EndGame({0, 3});
  ResultsFrames(1);
  const double first = sc.Now();
  ResultsFrames(21);
  // 20 frames: each 0.05 s plus its drawing, which takes no virtual time.
  EXPECT_NEAR(sc.Now() - first, 20 * 0.05, 0.03);
}

TEST_F(GameOverTest, MasksBorderAndShortPanelForTwoPlayers) {
  EndGame({0, 3});
  ResultsFrames(2);
  const rt::Image& f = sc.Frame();
  for (auto [x, y] : {std::pair{0, 0}, {239, 300}, {1041, 300}, {1279, 719}, {600, 59}, {600, 661}}) {
    EXPECT_EQ(screens::Pixel(f, x, y), kBlack) << x << "," << y;
  }
  EXPECT_EQ(screens::Pixel(f, 240, 300), 0xFFFCFCFCu);
  EXPECT_EQ(screens::Pixel(f, 1040, 300), 0xFFFCFCFCu);
  EXPECT_EQ(screens::Pixel(f, 600, 60), 0xFFFCFCFCu);
  EXPECT_EQ(screens::Pixel(f, 600, 660), 0xFFFCFCFCu);
  EXPECT_EQ(screens::Pixel(f, 500, 285), kMagenta);
  EXPECT_EQ(screens::Pixel(f, 800, 460), kMagenta);
  EXPECT_EQ(screens::Pixel(f, 797, 457), kBlack);
  EXPECT_NE(screens::Pixel(f, 700, 470), kMagenta);
  EXPECT_TRUE(sc.ShowsText(f, 21, 76, "PELI P\x8E\x8ETTYI!", kWhite));
  EXPECT_TRUE(sc.ShowsText(f, 23, 74, "PELAAJA   PISTEET", kWhite));
  // Player 2 leads with 3 points; the score in column 83 as a number on its own.
  EXPECT_TRUE(sc.ShowsText(f, 24, 74, "Bo", PlayerColorOf(2)));
  EXPECT_TRUE(sc.ShowsText(f, 24, 83, " 3 ", PlayerColorOf(2)));
  EXPECT_TRUE(sc.ShowsText(f, 25, 74, "Ace", PlayerColorOf(1)));
  EXPECT_TRUE(sc.ShowsText(f, 25, 83, " 0 ", PlayerColorOf(1)));
  // Ships facing right at the points of places 1 and 2.
  EXPECT_EQ(screens::Pixel(f, 515, 300), SheetColor(2, 2));
  EXPECT_EQ(screens::Pixel(f, 753 + 31, 300 + 31), SheetColor(1, 2));
}

TEST_F(GameOverTest, TallPanelAndEightPlaces) {
  EndGame({0, 1, 2, 3, 4, 5, -6, 7});
  ResultsFrames(2);
  const rt::Image& f = sc.Frame();
  EXPECT_EQ(screens::Pixel(f, 800, 510), kMagenta);
  EXPECT_EQ(screens::Pixel(f, 797, 507), kBlack);
  const int expectedOrder[8] = {8, 6, 5, 4, 3, 2, 1, 7};
  const std::pair<int, int> shipPoints[8] = {{515, 300}, {753, 300}, {515, 413}, {753, 413},
                                             {515, 340}, {753, 340}, {515, 378}, {753, 378}};
  for (int n = 1; n <= 8; ++n) {
    const int p = expectedOrder[n - 1];
    EXPECT_EQ(sc.s().rankOrder[n], p) << n;
    EXPECT_TRUE(sc.ShowsText(f, n + 23, 74, sc.s().playerName[p], PlayerColorOf(p))) << n;
    EXPECT_TRUE(sc.ShowsText(f, n + 23, 83, game::NumberText(sc.s().score[p]), PlayerColorOf(p)))
        << n;
    const auto [x, y] = shipPoints[n - 1];
    EXPECT_EQ(screens::Pixel(f, x + 1, y + 1), SheetColor(p, 2)) << n;
  }
  // The negative score: the minus in column 83, the digit in 84.
  EXPECT_TRUE(sc.ShowsText(f, 31, 83, "-6 ", PlayerColorOf(7)));
}

TEST_F(GameOverTest, AnyKeyEndsItIntoTheMenuWithoutJatka) {
  for (const std::string& key : {std::string("x"), rt::kKeyLeft, rt::kKeyEnter}) {
    ResultsRun r;
    r.EndGame({1, 4, 2});
    r.ResultsFrames(3);
    const std::size_t depth = r.sc.s().returnStack.count();
    r.play->Press(key);
    r.play->Press("j");  // dropped with the rest of the queue
    ASSERT_TRUE(r.play->UntilWaitingIn(Step::ShowMenu));
    EXPECT_EQ(r.sc.s().returnStack.count(), depth + 1);
    EXPECT_EQ(r.sc.s().lastKey, "");
    ASSERT_TRUE(r.play->AdvanceBy(0.3));
    EXPECT_EQ(r.play->step(), Step::ShowMenu);
    EXPECT_EQ(r.play->history().back(), Step::ShowMenu);
    // The menu over the last, never presented, results frame: no "Jatka" on row 20.
    EXPECT_TRUE(r.sc.NoColorInCells(r.sc.Frame(), 20, 68, 5, 0xFFFCFCFC));
    EXPECT_EQ(screens::Pixel(r.sc.Frame(), 300, 30), kBlack);  // the results frame's mask
    r.play.reset();
    ASSERT_EQ(r.sc.s().returnStack.Pop(), ReturnPoint::ReturnAfterGameOver);
  }
}

TEST_F(GameOverTest, FiveOrMorePlayersPanelShowsBelowTheMenu) {
  EndGame({0, 0, 0, 0, 0, 0, 2, 1});
  ResultsFrames(2);
  play->Press("m");
  ASSERT_TRUE(play->UntilWaitingIn(Step::ShowMenu));
  ASSERT_TRUE(play->AdvanceBy(0.3));
  const rt::Image& f = sc.Frame();
  EXPECT_EQ(screens::Pixel(f, 500, 461), kMagenta);   // the results panel below the menu's
  EXPECT_EQ(screens::Pixel(f, 800, 510), kMagenta);
  // Places 7 and 8 can still be read on rows 30 and 31.
  EXPECT_TRUE(sc.ShowsText(f, 30, 74, sc.s().playerName[sc.s().rankOrder[7]],
                           PlayerColorOf(static_cast<int>(sc.s().rankOrder[7]))));
}

TEST_F(GameOverTest, JingleOnlyAboveSoundLevelZero) {
  for (std::int16_t level : {0, 1}) {
    ResultsRun r;
    r.EndGame({1, 0}, level);
    r.ResultsFrames(100);  // the jingle begins after a rest of two seconds
    const auto tones = scenario::TonesIn(r.sc.host.CapturedSound());
    EXPECT_EQ(tones.empty(), level == 0) << scenario::Describe(tones);
  }
}

}  // namespace
