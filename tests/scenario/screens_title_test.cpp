// The title screen: the picture and version text, the four-second wait, and the credits
// line scrolling through its 98-column window until a key is taken.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens.h"
#include "tests/scenario/scenario.h"
#include "tests/scenario/screens_fixture.h"

namespace {

using game::Step;

constexpr rt::Color kVersionWhite = 0xFFFCFCFC;
constexpr rt::Color kOrange = 0xFFFF6600;

const std::string& TitleFolder() {
  static const std::string folder = [] {
    const std::string f = scenario::MakeAssetFolder({1, 2, 3, 4, 5, 6, 7, 8});
    screens::WriteTitlePicture(f);
    return f;
  }();
  return folder;
}

class TitleTest : public ::testing::Test {
 protected:
  TitleTest() : in(TitleFolder()) { sc.RunStartUp(TitleFolder()); }
  void Start() {
    titleStart = sc.Now();
    play = std::make_unique<screens::Play>(sc.host, sc.g, Step::TitleScreen);
  }
  // The credits step s drawn and waiting for its presentation.
  bool UntilCreditsStep(int step) {
    return play->Until([&] {
      return play->step() == Step::TitleScreen && sc.s().counterI == step &&
             sc.Now() >= titleStart + 4 && !sc.s().marqueeText.empty() == (step < 304);
    });
  }

  screens::InFolder in;
  scenario::Scenario sc;
  double titleStart = 0;
  std::unique_ptr<screens::Play> play;
};

TEST(CreditsText, HasTheStructureOfThreePiecesAndTwoLetters) {
  const std::string text = game::CreditsText();
  ASSERT_EQ(text.size(), 206u);
  EXPECT_EQ(static_cast<unsigned char>(text[24]), 132);  // byte 25
  EXPECT_EQ(static_cast<unsigned char>(text[96]), 142);  // byte 97
  EXPECT_EQ(text.substr(206 - 27), "Peliohjeet -> Lueminut.txt.");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(TitleTest, ShowsPictureAndVersionThenWaitsFourSeconds) {
  Start();
  ASSERT_TRUE(play->AdvanceBy(1));
  const rt::Image& frame = sc.Frame();
  EXPECT_EQ(screens::Pixel(frame, 240, 60), screens::kTitleColor);
  EXPECT_EQ(screens::Pixel(frame, 1039, 659), screens::kTitleColor);
  EXPECT_EQ(screens::Pixel(frame, 100, 100), 0xFF000000u);  // start-up's opaque black
  EXPECT_TRUE(sc.ShowsText(frame, 39, 122, "1.0", kVersionWhite));
  // Still no credits line before four seconds have passed.
  ASSERT_TRUE(play->AdvanceBy(2.9));
  EXPECT_EQ(sc.s().marqueeText, "");
  EXPECT_TRUE(sc.NoColorInCells(sc.Frame(), 41, 32, 98, kOrange));
}

TEST_F(TitleTest, CreditsLineSteps) {
  const std::string credits = game::CreditsText();
  Start();
  const struct {
    int step;
    int firstByte, lastByte;  // 1-based, 0 when nothing is shown
    int column;
  } cases[] = {
      {1, 1, 1, 129},    {2, 1, 2, 128},     {98, 1, 98, 32},   {99, 2, 99, 32},
      {206, 109, 206, 32}, {207, 110, 206, 32}, {303, 206, 206, 32}, {304, 0, 0, 32},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(UntilCreditsStep(c.step)) << c.step;
    const rt::Image screen = sc.Screen();  // a copy: ShowsText makes images of its own
    if (c.firstByte == 0) {
      EXPECT_EQ(sc.s().marqueeText, "");
      EXPECT_TRUE(sc.NoColorInCells(screen, 41, 1, 160, kOrange)) << c.step;
    } else {
      const std::string shown = credits.substr(c.firstByte - 1, c.lastByte - c.firstByte + 1);
      EXPECT_EQ(sc.s().marqueeText, shown) << c.step;
      EXPECT_TRUE(sc.ShowsText(screen, 41, c.column, shown, kOrange)) << c.step;
      // Nothing of the line outside its window.
      EXPECT_TRUE(sc.NoColorInCells(screen, 41, 1, 31, kOrange)) << c.step;
      EXPECT_TRUE(sc.NoColorInCells(screen, 41, 130, 31, kOrange)) << c.step;
    }
    EXPECT_TRUE(sc.ShowsText(screen, 39, 122, "1.0", kVersionWhite)) << c.step;
    EXPECT_EQ(screens::Pixel(screen, 240, 60), screens::kTitleColor);
    EXPECT_EQ(screens::Pixel(screen, 100, 100), 0u) << "each step clears to transparent black";
  }
}

TEST_F(TitleTest, WithoutAKeyPictureAndCreditsAlternate) {
  Start();
  ASSERT_TRUE(UntilCreditsStep(304));
  const double endOfFirstPass = sc.Now();
  EXPECT_GE(endOfFirstPass - titleStart, 4 + 304 * 0.05 - 0.06);
  ASSERT_TRUE(play->AdvanceBy(0.2));
  EXPECT_EQ(sc.s().counterI, 305);  // the loop has ended; the still picture is up again
  ASSERT_TRUE(UntilCreditsStep(1));
  EXPECT_GE(sc.Now() - endOfFirstPass, 4);
  EXPECT_EQ(play->history(), std::vector<Step>{Step::TitleScreen});
}

TEST_F(TitleTest, KeyDuringTheWaitEndsTheTitleAtOnce) {
  Start();
  sc.host.PressKeyAt(titleStart + 1.5, "x");
  ASSERT_TRUE(play->UntilWaitingIn(Step::SetupPlayers));
  EXPECT_LT(sc.Now() - titleStart, 1.6);
  EXPECT_EQ(sc.s().marqueeText, "");  // the credits line never started
  EXPECT_EQ(play->history(), (std::vector<Step>{Step::TitleScreen, Step::SetupPlayers}));
  EXPECT_EQ(sc.Screen().text.backColor, 0u);
}

TEST_F(TitleTest, ModifierAloneEndsTheWaitAndStartsTheCredits) {
  Start();
  sc.host.PressKeyWithoutCodeAt(titleStart + 1.0);
  ASSERT_TRUE(play->Until([&] { return sc.s().marqueeText.size() == 1; }));
  EXPECT_LT(sc.Now() - titleStart, 1.2);
  EXPECT_EQ(play->step(), Step::TitleScreen);
}

// The four-second wait ends on a press without a code as on any key, but not on one
// pressed during a pause: when the credits begin.
TEST(TitleKeys, PressesWithoutACodeAndPauses) {
  const std::string& none = scenario::kPressWithoutCode;
  const std::string& pause = scenario::kPause;
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // one every 0.5 s from 0.5 s into the wait
    double creditsAfter;
  };
  const std::vector<Case> cases = {
      {"ø", {none}, 0.5},
      {"Pause, ø, Shift, x", {pause, none, none, "x"}, 4},
      {"Pause, x, ø", {pause, "x", none}, 1.5},
  };
  for (const Case& c : cases) {
    screens::InFolder in(TitleFolder());
    scenario::Scenario sc;
    sc.RunStartUp(TitleFolder());
    const double titleStart = sc.Now();
    screens::Play play(sc.host, sc.g, Step::TitleScreen);
    scenario::ScheduleKeys(sc.host, titleStart + 0.5, c.keys, 0.5);
    ASSERT_TRUE(play.Until([&] { return sc.s().marqueeText.size() == 1; })) << c.name;
    EXPECT_NEAR(sc.Now() - titleStart, c.creditsAfter, 0.1) << c.name;
    EXPECT_EQ(play.step(), Step::TitleScreen) << c.name;
  }
}

TEST_F(TitleTest, KeyQueuedBeforeTheTitleDoesNotShortenTheWait) {
  sc.Press("q");
  Start();
  ASSERT_TRUE(play->UntilWaitingIn(Step::SetupPlayers));
  EXPECT_GE(sc.Now() - titleStart, 4);
  EXPECT_LT(sc.Now() - titleStart, 4.1);
  EXPECT_EQ(sc.s().marqueeText, "");
}

TEST_F(TitleTest, KeyDuringACreditsStepIsTakenAfterItsPresentation) {
  Start();
  ASSERT_TRUE(UntilCreditsStep(50));
  const int framesBefore = sc.host.FrameCount();
  play->Press("k");
  ASSERT_TRUE(play->UntilWaitingIn(Step::SetupPlayers));
  EXPECT_EQ(sc.s().counterI, 50);  // no further step was drawn
  EXPECT_GE(sc.host.FrameCount(), framesBefore + 1);
}

TEST_F(TitleTest, TwoKeysDuringTheWaitTheSecondIsDiscardedBySetUp) {
  Start();
  sc.host.PressKeyAt(titleStart + 1.0, "3");
  sc.host.PressKeyAt(titleStart + 1.0, "4");
  ASSERT_TRUE(play->UntilWaitingIn(Step::SetupPlayers));
  ASSERT_TRUE(play->AdvanceBy(1));
  EXPECT_EQ(play->step(), Step::SetupPlayers);
  EXPECT_EQ(sc.s().playerCount, 2);  // "4" did not count
}

}  // namespace
