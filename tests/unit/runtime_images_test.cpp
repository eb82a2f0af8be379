// The image operations of the Runtime: handles, the errors they raise, the screen,
// clearing, and coordinates rounded as the game rounds them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/blend.h"
#include "platform/core/draw.h"
#include "platform/headless/headless_host.h"
#include "platform/runtime.h"

namespace rt {
namespace {

// Builds its full-size screen through NewImage and SetScreenImage, so the screen is the first new
// image, handle -2, and is also reached by handle 0.
struct Fixture {
  HeadlessHost host;
  Runtime runtime{host};
  Handle screen = 0;

  Fixture() {
    screen = runtime.NewImage(kScreenWidth, kScreenHeight);
    runtime.SetScreenImage(screen);
  }
  Image& Screen() { return *runtime.images().Screen(); }
  Color At(int x, int y) { return Screen().row(y)[x]; }
};

// The error an operation raised: caught from the hand-over, or still pending.
int ErrorOf(Runtime& runtime, const std::function<void()>& operation) {
  try {
    operation();
  } catch (const ErrorRaised& raised) {
    return raised.number;
  }
  // When the operation did not throw, its error may still be pending on the runtime; 0 there means
  // none was raised.
  return runtime.PendingError();
}

// Handles count down from -2 in order of creation, and 32 bits per pixel is accepted. A new image
// is all transparent and not opaque, with its cursor at row 1, column 1, and white text on opaque
// black. Handle 0 finds nothing until a screen is set. Then it finds the image at -2, and the
// destination returns to the screen although -3 was chosen.
TEST(RuntimeImages, NewImagesAndTheScreen) {
  HeadlessHost host;
  Runtime runtime(host);
  EXPECT_EQ(runtime.NewImage(1280, 720, 32), -2);
  EXPECT_EQ(runtime.NewImage(100, 50), -3);
  const Image* badge = runtime.images().Find(-3);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->width(), 100);
  EXPECT_EQ(badge->height(), 50);
  for (const Color pixel : badge->pixels()) ASSERT_EQ(pixel, 0u);
  EXPECT_FALSE(badge->opaque);
  EXPECT_EQ(badge->text.row, 1);
  EXPECT_EQ(badge->text.column, 1);
  EXPECT_EQ(badge->text.textColor, 0xFFFFFFFFu);
  EXPECT_EQ(badge->text.backColor, 0xFF000000u);
  EXPECT_EQ(runtime.images().Find(0), nullptr) << "no screen yet";
  runtime.SetDestination(-3);
  runtime.SetScreenImage(-2);
  EXPECT_EQ(runtime.Destination(), kScreen) << "the new screen is the destination";
  EXPECT_EQ(runtime.images().Find(0), runtime.images().Find(-2));
  EXPECT_EQ(runtime.PendingError(), 0);
}

// Bad sizes, 8 bits per pixel, and blits of the screen onto itself under either handle are illegal
// function calls. kFailedImage as source or destination, and handles never created, are invalid
// handles.
TEST(RuntimeImages, BadArgumentsAndHandlesRaiseTheirErrors) {
  const struct {
    std::function<void(Runtime&)> operation;
    int error;
    const char* what;
  } cases[] = {
      {[](Runtime& r) { r.NewImage(0, 10); }, kIllegalFunctionCall, "width 0"},
      {[](Runtime& r) { r.NewImage(10, -1); }, kIllegalFunctionCall, "negative height"},
      {[](Runtime& r) { r.NewImage(10, 10, 8); }, kIllegalFunctionCall, "8 bits per pixel"},
      {[](Runtime& r) { r.NewImage(100000, 100000); }, kIllegalFunctionCall, "absurd size"},
      {[](Runtime& r) { r.BlitImage({0, 0}, kFailedImage); }, kInvalidHandle, "blit of the failure handle"},
      {[](Runtime& r) { r.BlitImage({0, 0}, -77); }, kInvalidHandle, "blit of an unknown handle"},
      {[](Runtime& r) { r.BlitImage({0, 0}, kScreen); }, kIllegalFunctionCall, "the screen onto itself"},
      {[](Runtime& r) { r.BlitImage({0, 0}, -2); }, kIllegalFunctionCall, "the screen by its own handle onto itself"},
      {[](Runtime& r) { r.BlitImage({0, 0}, kScreen, kScreen, {0, 0, 31, 31}); }, kIllegalFunctionCall, "cell onto itself"},
      {[](Runtime& r) { r.BlitImage({0, 0}, kFailedImage, kScreen, {0, 0, 31, 31}); }, kInvalidHandle, "cell of -1"},
      {[](Runtime& r) { r.BlitImage({0, 0}, -3, kFailedImage, {0, 0, 31, 31}); }, kInvalidHandle, "cell onto -1"},
      {[](Runtime& r) { r.BlitImage(Rect{0, 0, 9, 9}, kScreen, -2); }, kIllegalFunctionCall, "stretched onto itself"},
      {[](Runtime& r) { r.BlitImage(Rect{0, 0, 9, 9}, kFailedImage, kScreen); }, kInvalidHandle, "stretched -1"},
      {[](Runtime& r) { r.SetDestination(kFailedImage); }, kInvalidHandle, "destination -1"},
      {[](Runtime& r) { r.SetScreenImage(-50); }, kInvalidHandle, "unknown screen"},
      {[](Runtime& r) { r.SetClearColor(0, kFailedImage); }, kInvalidHandle, "clear colour on -1"},
  };
  for (const auto& c : cases) {
    Fixture f;
    // The fixture's screen holds -2, so this image takes -3, the image the cell cases blit from.
    f.runtime.NewImage(64, 32);  // -3, a sheet that exists
    EXPECT_EQ(ErrorOf(f.runtime, [&] { c.operation(f.runtime); }), c.error) << c.what;
  }
}

// A file looked for and not found before any was found leaves the game without that
// picture: when the handle 0 is then drawn as one, the report names it. A miss after a
// file was found only ends a list, and other errors name no miss.
TEST(RuntimeImages, TheHandleZeroDrawnNamesTheFilesNotFoundBeforeAnyWas) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("selvano_lookups_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "found.png") << "any";
  const auto at = [&](const char* name) { return (folder / name).string(); };
  const std::string plain = "Error 5 (Illegal function call)";
  // Misses before the first find are listed once each, in order: gone.png appears once, and
  // later.png, missed after found.png, not at all. A find first, no lookups, or drawing by -2
  // gives the plain report. The failure handle gives its own error 258 report.
  const struct {
    std::vector<const char*> lookups;
    Handle source;
    std::string report;
  } cases[] = {
      {{"gone.png"}, kScreen, plain + ": a picture that was not found was drawn: " + at("gone.png") + " (missing)"},
      {{"gone.png", "gone.png", "other.png", "found.png", "later.png"},
       kScreen,
       plain + ": a picture that was not found was drawn; these were not found: " + at("gone.png") + " (missing), " +
           at("other.png") + " (missing)"},
      {{"found.png", "gone.png"}, kScreen, plain},
      {{}, kScreen, plain},
      {{"gone.png"}, -2, plain},  // the screen by its own handle: no handle the game lacked
      {{"gone.png"}, kFailedImage, "Error 258 (Invalid handle): the handle of a failed load was used"},
  };
  for (const auto& c : cases) {
    Fixture f;
    // FileExists answers true only for found.png, the one file written.
    for (const char* name : c.lookups) EXPECT_EQ(f.runtime.FileExists(at(name)), std::string(name) == "found.png");
    // Blitting the screen onto itself raises error 5, and blitting the failure handle raises 258;
    // either way, exactly one report must follow.
    ErrorOf(f.runtime, [&] { f.runtime.BlitImage({0, 0}, c.source); });
    ASSERT_EQ(f.host.errorReports.size(), 1u) << c.report;
    EXPECT_EQ(f.host.errorReports[0], c.report);
  }
  fs::remove_all(folder);
}

// With no screen set, a plot onto the screen is an invalid handle.
TEST(RuntimeImages, DrawingWithoutAScreenIsAnInvalidHandle) {
  HeadlessHost host;
  Runtime runtime(host);
  EXPECT_EQ(ErrorOf(runtime, [&] { runtime.PlotPixel({1, 1}, 0xFFFFFFFF); }), kInvalidHandle);
}

// While an error is pending, each operation hands back that error and draws nothing, and NewImage
// returns the failure handle. The sprite is cleared with the destination moved to it, so the
// screen stays all 0 and any stray drawing would show.
TEST(RuntimeImages, NothingIsDrawnWhileAnErrorIsPending) {
  Fixture f;
  const Handle sprite = f.runtime.NewImage(4, 4);
  f.runtime.SetDestination(sprite);
  f.runtime.ClearImage();
  f.runtime.SetDestination(kScreen);
  const std::function<void()> operations[] = {
      [&] { f.runtime.PlotPixel({5, 5}, 0xFFFFFFFF); },
      [&] { f.runtime.DrawLineOrBox({0, 5}, {9, 5}, 0xFFFFFFFF, BoxKind::FilledBox); },
      [&] { f.runtime.DrawCircle({5, 5}, 3, 0xFFFFFFFF); },
      [&] { f.runtime.FloodFill({5, 5}, 0xFFFFFFFF, 0xFF123456); },
      [&] { f.runtime.BlitImage({5, 5}, sprite); },
      [&] { f.runtime.ClearImage(); },
      [&] { EXPECT_EQ(f.runtime.NewImage(2, 2), kFailedImage); },
  };
  for (const auto& operation : operations) {
    // The error is raised again before each operation, so every one meets a pending error.
    f.runtime.RaiseError(kSubscriptOutOfRange);
    EXPECT_EQ(ErrorOf(f.runtime, operation), kSubscriptOutOfRange);
    for (const Color pixel : f.Screen().pixels()) ASSERT_EQ(pixel, 0u);
  }
}

// ClearImage writes the text background as is, without blending. The default opaque black marks
// the image opaque. A transparent background writes 0 and clears that mark. The cursor returns to
// row 1, column 1 either way.
TEST(RuntimeImages, ClearFillsWithTheBackgroundWithoutBlendingAndHomesTheCursor) {
  Fixture f;
  Image& screen = f.Screen();
  f.runtime.ClearImage();
  EXPECT_EQ(f.At(0, 0), 0xFF000000u);
  EXPECT_EQ(f.At(1279, 719), 0xFF000000u);
  EXPECT_TRUE(screen.opaque);
  screen.text = {.row = 30, .column = 7, .textColor = 0xFFFFFFFF, .backColor = 0};
  f.runtime.ClearImage();
  EXPECT_EQ(f.At(640, 360), 0u) << "a transparent background replaces, it does not blend";
  EXPECT_FALSE(screen.opaque);
  EXPECT_EQ(screen.text.row, 1);
  EXPECT_EQ(screen.text.column, 1);
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0. The line from
// (10.4, 20.6) to (12.5, 21.4) runs from (10, 21) to (12, 21), leaving (13, 21) black. Points off
// the screen, even at 1e20, are dropped without an error.
TEST(RuntimeImages, CoordinatesAreRoundedTiesToEven) {
  Fixture f;
  f.runtime.ClearImage();
  f.runtime.PlotPixel({2.5, 3.5}, 0xFFFFFFFF);
  EXPECT_EQ(f.At(2, 4), 0xFFFFFFFFu);
  f.runtime.DrawLineOrBox({10.4, 20.6}, {12.5, 21.4}, 0xFF00FF00, BoxKind::Line);
  EXPECT_EQ(f.At(10, 21), 0xFF00FF00u);
  EXPECT_EQ(f.At(12, 21), 0xFF00FF00u);
  EXPECT_EQ(f.At(13, 21), 0xFF000000u);
  f.runtime.PlotPixel({-0.5, 0}, 0xFFFF0000);  // rounds to 0
  EXPECT_EQ(f.At(0, 0), 0xFFFF0000u);
  f.runtime.PlotPixel({1280, 5}, 0xFFFF0000);  // off the screen: skipped without error
  f.runtime.PlotPixel({1e20, -1e20}, 0xFFFF0000);
  EXPECT_EQ(f.runtime.PendingError(), 0);
}

// Each Runtime call must match the core drawing function applied to a copy of the cleared screen.
// In the sheet, every fifth pixel is transparent and the others are opaque with their index in the
// low bits, so blending and placement both show. DrawCircle's 0.7 becomes the vertical radius 9 ×
// 0.7, and the filled box runs past the screen's edge on both sides alike.
TEST(RuntimeImages, OperationsDrawWhatTheDrawingFunctionsDraw) {
  Fixture f;
  f.runtime.ClearImage();
  const Handle sheet = f.runtime.NewImage(128, 32);
  Image& sheetImage = *f.runtime.images().Find(sheet);
  for (std::size_t i = 0; i < sheetImage.pixels().size(); ++i) sheetImage.MutablePixels()[i] = (i % 5 ? 0xFF000000u : 0u) | static_cast<Color>(i);
  Image expected = f.Screen();
  f.runtime.BlitImage({100, 100}, sheet, kScreen, {32, 0, 63, 31});
  BlitCell(expected, sheetImage, 100, 100, 32, 0, 63, 31);
  f.runtime.BlitImage(Rect{510, 285, 1110, 585}, sheet, kScreen);
  BlitStretched(expected, sheetImage, 510, 285, 1110, 585);
  f.runtime.DrawCircle({600, 300}, 9, 0x90FFFFFF, 0.7);
  DrawEllipse(expected, 600, 300, 9, 9 * 0.7, 0x90FFFFFF);
  f.runtime.DrawCircle({300, 300}, 4, 0xFFFFFFFF);
  f.runtime.FloodFill({300, 300}, 0xFFFFFFFF, 0xFFFFFFFF);
  DrawEllipse(expected, 300, 300, 4, 4, 0xFFFFFFFF);
  FloodFill(expected, 300, 300, 0xFFFFFFFF, 0xFFFFFFFF);
  f.runtime.DrawLineOrBox({240, 60}, {1040, 660}, 0xFFFCFCFC, BoxKind::Box);
  DrawBox(expected, 240, 60, 1040, 660, 0xFFFCFCFC);
  f.runtime.DrawLineOrBox({1041, 0}, {1280, 720}, 0xFF000000, BoxKind::FilledBox);
  FillBox(expected, 1041, 0, 1280, 720, 0xFF000000);
  EXPECT_EQ(f.Screen().pixels(), expected.pixels());
  EXPECT_EQ(f.runtime.PendingError(), 0);
}

// SetClearColor makes the earlier black box transparent while the green pixel stays. Black plotted
// afterwards stays opaque, so the call acts once on what the image holds. Two opaque pixels
// remain: the green one and the later black one.
TEST(RuntimeImages, ClearColourAppliesOnceToTheNamedImage) {
  Fixture f;
  const Handle badge = f.runtime.NewImage(100, 50);
  f.runtime.SetDestination(badge);
  f.runtime.DrawLineOrBox({0, 0}, {47, 15}, 0xFF000000, BoxKind::FilledBox);
  f.runtime.PlotPixel({3, 3}, 0xFF00A800);
  f.runtime.SetClearColor(0, badge);
  f.runtime.PlotPixel({5, 5}, 0xFF000000);  // drawn after: stays opaque black
  const Image& image = *f.runtime.images().Find(badge);
  EXPECT_EQ(image.row(3)[3], 0xFF00A800u);
  EXPECT_EQ(image.row(5)[5], 0xFF000000u);
  int opaquePixels = 0;
  for (const Color pixel : image.pixels()) opaquePixels += IsOpaque(pixel);
  EXPECT_EQ(opaquePixels, 2);
  EXPECT_EQ(image.row(0)[0], 0u);
}

}  // namespace
}  // namespace rt
