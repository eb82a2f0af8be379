// Presentation: the automatic beat, the hand-over to explicit frames, and the end prompt.
#include <functional>

#include "runtime_fixture.h"

namespace rt::testing {
namespace {

// Automatic frames come two 60ths of a second apart, about 30 a second; the gap checks allow about
// 10 ms either side.
constexpr double kBeat = 2.0 / 60.0;

using PresentationTest = RuntimeTest;

// Over one second the beat shows 29 or 30 frames. KeepScreenChanging is needed because an
// unchanged screen is shown only once. The pixel set beforehand shows that the frames carry the
// screen's content.
TEST_F(PresentationTest, AutomaticPresentationIsOnAtStartAndShowsAboutThirtyFramesASecond) {
  Image& screen = MakeScreen(64, 64);
  EXPECT_TRUE(rt().AutoPresentOn());
  screen.MutablePixels()[5] = 0xFF123456u;
  KeepScreenChanging(host, screen);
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

// PresentFrame during automatic presentation waits for the next beat, at most one kBeat, then
// shows that frame and switches automatic presentation off. After that, each PresentFrame shows at
// once without moving the clock. EnableAutoPresent brings the beat back, and at least 14 frames
// are expected from the 15 beats in 0.5 s.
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
  KeepScreenChanging(host, screen);
  rt().DelaySeconds(0.5);
  EXPECT_GE(host.FrameCount(), framesBefore + 2 + 14);
}

// With no change during 0.1 s, only the first frame is shown. The hand-over still waits up to a
// beat and still ends automatic presentation, but it adds no frame. A later PresentFrame shows a
// frame only once a pixel has changed.
TEST_F(PresentationTest, AnUnchangedScreenIsHandedOverOnceAndTheHandOverStillWaitsForItsFrame) {
  Image& screen = MakeScreen(64, 64);
  rt().DelaySeconds(0.1);  // several automatic frames, one picture
  EXPECT_EQ(host.FrameCount(), 1);
  const double before = host.Now();
  rt().PresentFrame();  // the hand-over keeps its timing with nothing new to show
  EXPECT_FALSE(rt().AutoPresentOn());
  EXPECT_GT(host.Now(), before);
  EXPECT_LE(host.Now() - before, kBeat + 1e-9);
  EXPECT_EQ(host.FrameCount(), 1);
  rt().PresentFrame();
  EXPECT_EQ(host.FrameCount(), 1);
  screen.MutablePixels()[3] = 0xFF010203u;
  rt().PresentFrame();
  EXPECT_EQ(host.FrameCount(), 2);
  EXPECT_EQ(host.LastFrame().pixels()[3], 0xFF010203u);
}

// Each change of the screen, however small, is handed over by the next presentation, and
// only by that one; what changes no pixel of the screen hands over nothing.
TEST_F(PresentationTest, EveryChangeOfTheScreenIsHandedOverOnceAndNothingElseIs) {
  MakeScreen(kScreenWidth, kScreenHeight, 0xFF000000u);
  const Handle dot = rt().NewImage(1, 1);
  rt().images().Find(dot)->MutablePixels()[0] = 0xFFFF0000u;
  rt().images().Find(dot)->opaque = true;
  const Handle sheet = rt().NewImage(8, 8);  // all transparent but one pixel
  rt().images().Find(sheet)->MutablePixels()[9] = 0x80FFFFFFu;
  const Handle other = rt().NewImage(kScreenWidth, kScreenHeight);
  const Handle first = rt().images().screenHandle();
  // From here PresentFrame shows at once, so each frame count reflects exactly one step.
  AutoPresentOff();

  struct Step {
    const char* name;
    std::function<void(Runtime&)> act;
    bool changesScreen;
  };
  // Drawing on another image, moving the cursor, changing colours or plotting off the screen leave
  // the screen's pixels alone. Swapping the screen image changes what would be shown, so it counts
  // as a change.
  const Step steps[] = {
      {"one pixel", [](Runtime& r) { r.PlotPixel({10, 10}, 0xFF010101u); }, true},
      {"one glyph", [](Runtime& r) { r.SetColors(0xFFFFFFFFu, 0); r.LocateCursor(3, 3); r.PrintString(".", false); }, true},
      {"a line", [](Runtime& r) { r.DrawLineOrBox({0, 0}, {5, 2}, 0xFF00FF00u); }, true},
      {"a box", [](Runtime& r) { r.DrawLineOrBox({0, 0}, {5, 2}, 0xFF0000FFu, BoxKind::Box); }, true},
      {"a filled box", [](Runtime& r) { r.DrawLineOrBox({7, 7}, {9, 9}, 0x40FFFFFFu, BoxKind::FilledBox); }, true},
      {"a circle", [](Runtime& r) { r.DrawCircle({100, 100}, 3, 0xFFFFFF00u); }, true},
      {"a flood fill", [](Runtime& r) { r.FloodFill({100, 100}, 0xFF00FFFFu, 0xFFFFFF00u); }, true},
      {"a blit of one pixel", [&](Runtime& r) { r.BlitImage({20, 20}, dot); }, true},
      {"a cell blit", [&](Runtime& r) { r.BlitImage({30, 30}, sheet, kScreen, {0, 0, 3, 3}); }, true},
      {"a stretched blit", [&](Runtime& r) { r.BlitImage({40, 40, 41, 41}, dot, kScreen); }, true},
      {"a clear", [](Runtime& r) { r.ClearImage(); }, true},
      {"the same clear again", [](Runtime& r) { r.ClearImage(); }, true},
      {"the clear colour", [](Runtime& r) { r.SetClearColor(0xFF000000u, kScreen); }, true},
      {"drawing on another image", [&](Runtime& r) {
         r.SetDestination(other);
         r.PlotPixel({1, 1}, 0xFFFFFFFFu);
         r.PrintString("x");
         r.SetDestination(kScreen);
       }, false},
      {"the cursor and colours", [](Runtime& r) { r.LocateCursor(5, 5); r.SetColors(0xFF123456u, 0xFF654321u); }, false},
      {"a pixel outside the screen", [](Runtime& r) { r.PlotPixel({-5, 3}, 0xFFFFFFFFu); }, false},
      {"another image as the screen", [&](Runtime& r) { r.SetScreenImage(other); }, true},
      {"the first image again", [&](Runtime& r) { r.SetScreenImage(first); }, true},
  };
  // Each step is followed by two presentations. The first must show a frame exactly when the step
  // changed the screen, and the second must add none. Either way, the last shown frame must match
  // the screen's pixels.
  for (const Step& step : steps) {
    const int before = host.FrameCount();
    step.act(rt());
    rt().PresentFrame();
    EXPECT_EQ(host.FrameCount(), before + (step.changesScreen ? 1 : 0)) << step.name;
    EXPECT_TRUE(host.LastFrame().pixels() == rt().images().Screen()->pixels()) << step.name;
    rt().PresentFrame();
    EXPECT_EQ(host.FrameCount(), before + (step.changesScreen ? 1 : 0)) << step.name << ", twice";
  }
}

// With no screen image, PresentFrame has nothing to show but still switches automatic presentation
// off.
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

// The key waiting before EndProgram is discarded; only the new press at 2.0 s ends the prompt.
// EndProgram then throws ProgramEnded with automatic presentation back on and only that key
// queued. Text row 45 on this 720-pixel screen is y 704 to 719, since (45 − 1) × 16 = 704, so row
// 703 keeps the fill.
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
  // The end may lag the press by up to one beat.
  EXPECT_LE(host.Now(), 2.0 + kBeat + 1e-9);
  EXPECT_TRUE(rt().AutoPresentOn());
  EXPECT_EQ(rt().input().keys.Waiting(), 1);  // only the key that ended it
  EXPECT_EQ(rt().ReadKey(), "b");
  // The beat runs while waiting, but the screen changed only once: by the prompt.
  EXPECT_EQ(host.FrameCount(), framesBefore + 1);

  const Image& shown = host.LastFrame();
  for (int y : {703, 704, 710, 719}) {
    for (int x : {0, 200, 1279}) {
      const Color expected = y >= 704 ? 0u : 0xFF336699u;  // cleared without blending
      EXPECT_EQ(shown.row(y)[x], expected) << x << "," << y;
    }
  }
  // Writing transparent pixels into the row leaves the screen marked not opaque.
  EXPECT_FALSE(screen.opaque);
}

// A press with no key code, such as a modifier alone, also ends the prompt; with the beat still
// on, the end lands within a beat of 0.75 s.
TEST_F(PresentationTest, TheEndPromptEndsOnAModifierAlone) {
  MakeScreen(kScreenWidth, kScreenHeight);
  host.PressKeyWithoutCodeAt(0.75);
  EXPECT_THROW(rt().EndProgram(), ProgramEnded);  // automatic presentation still on here
  EXPECT_NEAR(host.Now(), 0.75, kBeat);
}

}  // namespace
}  // namespace rt::testing
