// Presentation: the automatic beat, the hand-over to explicit frames, and the end prompt.
#include "runtime_fixture.h"

namespace rt::testing {
namespace {

constexpr double kBeat = 2.0 / 60.0;

using PresentationTest = RuntimeTest;

TEST_F(PresentationTest, AutomaticPresentationIsOnAtStartAndShowsAboutThirtyFramesASecond) {
  Image& screen = MakeScreen(64, 64);
  EXPECT_TRUE(rt().AutoPresentOn());
  screen.MutablePixels()[5] = 0xFF123456u;
  rt().DelaySeconds(1.0);
  EXPECT_GE(host.FrameCount(), 29);
  EXPECT_LE(host.FrameCount(), 30);
  for (std::size_t i = 1; i < host.FrameTimes().size(); ++i) {
    const double gap = host.FrameTimes()[i] - host.FrameTimes()[i - 1];
    EXPECT_GT(gap, kBeat - 0.0101) << i;
    EXPECT_LT(gap, kBeat + 0.0101) << i;
  }
  EXPECT_EQ(host.LastFrame().pixels()[5], 0xFF123456u);
}

TEST_F(PresentationTest, AnExplicitFrameWhileAutomaticHandsOverAndLaterFramesShowAtOnce) {
  Image& screen = MakeScreen(64, 64);
  rt().DelaySeconds(0.1);
  const int framesBefore = host.FrameCount();
  const double before = host.Now();
  screen.MutablePixels()[0] = 0xFFAA0000u;

  rt().PresentFrame();  // waits for one more automatic frame, then automatic is off
  EXPECT_FALSE(rt().AutoPresentOn());
  EXPECT_EQ(host.FrameCount(), framesBefore + 1);
  EXPECT_GT(host.Now(), before);
  EXPECT_LE(host.Now() - before, kBeat + 1e-9);
  EXPECT_EQ(host.FrameTimes().back(), host.Now());
  EXPECT_EQ(host.LastFrame().pixels()[0], 0xFFAA0000u);

  rt().DelaySeconds(1.0);  // nothing is shown by itself any more
  EXPECT_EQ(host.FrameCount(), framesBefore + 1);

  const double at = host.Now();
  screen.MutablePixels()[0] = 0xFF00BB00u;
  rt().PresentFrame();
  EXPECT_EQ(host.Now(), at);
  EXPECT_EQ(host.FrameCount(), framesBefore + 2);
  EXPECT_EQ(host.LastFrame().pixels()[0], 0xFF00BB00u);

  rt().EnableAutoPresent();  // the beat comes back
  EXPECT_TRUE(rt().AutoPresentOn());
  rt().DelaySeconds(0.5);
  EXPECT_GE(host.FrameCount(), framesBefore + 2 + 14);
}

TEST_F(PresentationTest, WithoutAScreenNothingIsShownAndTheHandOverStillEnds) {
  rt().DelaySeconds(0.2);
  rt().PresentFrame();
  EXPECT_FALSE(rt().AutoPresentOn());
  EXPECT_EQ(host.FrameCount(), 0);
}

TEST_F(PresentationTest, SetFullScreenAsksTheHostForStretchedWithoutSmoothing) {
  rt().SetFullScreen();
  EXPECT_EQ(host.displayMode(), DisplayMode::Stretched);
}

TEST_F(PresentationTest, TheEndPromptClearsRow45WaitsForANewKeyAndEnds) {
  Image& screen = MakeScreen(kScreenWidth, kScreenHeight, 0xFF336699u);
  screen.text.backColor = 0;  // the game's screen background after the title screen
  AutoPresentOff();
  host.PressKeyAt(host.Now(), "a");  // waiting: discarded, does not end the prompt
  host.Sleep(0.001);
  host.PressKeyAt(2.0, "b");
  const int framesBefore = host.FrameCount();

  EXPECT_THROW(rt().EndProgram(), ProgramEnded);
  EXPECT_GE(host.Now(), 2.0);
  EXPECT_LE(host.Now(), 2.0 + kBeat + 1e-9);
  EXPECT_TRUE(rt().AutoPresentOn());
  EXPECT_EQ(rt().input().keys.Waiting(), 1);  // only the key that ended it
  EXPECT_EQ(rt().ReadKey(), "b");
  EXPECT_GE(host.FrameCount(), framesBefore + 55);  // about 30 frames a second while waiting

  const Image& shown = host.LastFrame();
  for (int y : {703, 704, 710, 719}) {
    for (int x : {0, 200, 1279}) {
      const Color expected = y >= 704 ? 0u : 0xFF336699u;  // cleared without blending
      EXPECT_EQ(shown.row(y)[x], expected) << x << "," << y;
    }
  }
  EXPECT_FALSE(screen.opaque);
}

TEST_F(PresentationTest, TheEndPromptEndsOnAModifierAlone) {
  MakeScreen(kScreenWidth, kScreenHeight);
  host.PressModifierAt(0.75);
  EXPECT_THROW(rt().EndProgram(), ProgramEnded);  // automatic presentation still on here
  EXPECT_NEAR(host.Now(), 0.75, kBeat);
}

}  // namespace
}  // namespace rt::testing
