// Start-up: the sheets counted up to the first missing number, the badges, the defaults,
// the screen left black, and the failures that wait until something is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "game/road.h"
#include "tests/scenario/scenario.h"
#include "tests/unit/hostile_pictures.h"

namespace {

using game::Step;
using scenario::Scenario;

// Returns first to last inclusive, so Range(1, 3) gives {1, 2, 3}.
std::vector<int> Range(int first, int last) {
  std::vector<int> numbers(last - first + 1);
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

// Counting stops at the first missing number and at 50 sheets, and at most six ships are shown:
// a1-a9 gives 9 and 6, a1 a2 a4 gives 2, and a1-a60 gives 50.
TEST(StartUp, SheetsCountedUpToTheFirstMissingNumber) {
  const struct {
    const char* name;
    std::vector<int> sheets;
    float shipCount, visibleShips;
  } cases[] = {{"a1-a3", Range(1, 3), 3, 3},       {"a1-a6", Range(1, 6), 6, 6},
               {"a1-a9", Range(1, 9), 9, 6},       {"a1 a2 a4", {1, 2, 4}, 2, 2},
               {"no a1", {2, 3}, 0, 0},            {"a1-a60", Range(1, 60), 50, 6}};
  for (const auto& c : cases) {
    Scenario play;
    play.RunStartUp(scenario::MakeAssetFolder(c.sheets));
    EXPECT_EQ(play.s().shipCount, c.shipCount) << c.name;
    EXPECT_EQ(play.s().visibleShips, c.visibleShips) << c.name;
    // Exactly slots 1 to shipCount hold a picture handle; the slots after them and slot 0 stay 0.
    for (int n = 1; n <= 50; ++n) {
      EXPECT_EQ(play.s().shipImage[n] != 0, n <= c.shipCount) << c.name << " slot " << n;
    }
    EXPECT_EQ(play.s().shipImage[0], 0);
    // One pixel of row 0 shows that slot 1 holds the picture from sheet a1.
    if (c.shipCount > 0) {
      EXPECT_EQ(play.runtime.images().Find(play.s().shipImage[1])->row(0)[40],
                scenario::SheetColor(1, 2));
    }
  }
}

// The game's own pictures: ten sheets, six shown at once, the background 800 x 600.
TEST(StartUp, TheGamesOwnPictures) {
  Scenario play;
  play.RunStartUp(SELVANO_ASSET_DIR);
  EXPECT_EQ(play.s().shipCount, 10);
  EXPECT_EQ(play.s().visibleShips, 6);
  const rt::Image* background = play.runtime.images().Find(play.s().backgroundImage);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->width(), 800);
  // The background is 800 x 600, the same size as the play field from 240 to 1040 and from 60 to
  // 660.
  EXPECT_EQ(background->height(), 600);
  for (int n = 1; n <= 10; ++n) {
    const rt::Image* sheet = play.runtime.images().Find(play.s().shipImage[n]);
    ASSERT_NE(sheet, nullptr) << n;
    EXPECT_EQ(sheet->width(), 128) << n;
    EXPECT_EQ(sheet->height(), 32) << n;
  }
}

TEST(StartUp, FolderNamedLikeASheetCountsAsMissing) {
  const std::string folder = scenario::MakeAssetFolder({1, 2});
  // A folder with a sheet's name stops the count just as a missing file does.
  std::filesystem::create_directory(std::filesystem::path(folder) / "alukset" / "a3.png");
  Scenario play;
  play.RunStartUp(folder);
  EXPECT_EQ(play.s().shipCount, 2);
}

TEST(StartUp, UndecodableSheetCountsWithTheFailureHandle) {
  const std::string folder = scenario::MakeAssetFolder({1, 3});
  // A file that cannot be decoded still counts and holds the failure handle, and the count goes on
  // to a3, unlike a missing number.
  std::ofstream(std::filesystem::path(folder) / "alukset" / "a2.png") << "not a picture";
  Scenario play;
  play.RunStartUp(folder);
  EXPECT_EQ(play.s().shipCount, 3);
  EXPECT_EQ(play.s().shipImage[2], rt::kFailedImage);
  EXPECT_NE(play.s().shipImage[3], rt::kFailedImage);
}

// A sheet that claims a huge picture, breaks a decoder or is another format: the start-up
// goes on, the sheet counts and holds the failure handle.
TEST(StartUp, HostileSheetsCountWithTheFailureHandle) {
  // Each hostile picture is tried in a fresh folder; start-up must still reach the title screen.
  for (const auto& picture : hostile::kPictures) {
    const std::string folder = scenario::MakeAssetFolder({1, 3});
    std::filesystem::copy_file(hostile::PathOf(picture), std::filesystem::path(folder) / "alukset" / "a2.png");
    Scenario play;
    play.RunStartUp(folder);
    EXPECT_EQ(play.s().shipCount, 3) << picture.what;
    EXPECT_EQ(play.s().shipImage[2], rt::kFailedImage) << picture.what;
    EXPECT_NE(play.s().shipImage[3], rt::kFailedImage) << picture.what;
    EXPECT_EQ(play.next, Step::TitleScreen) << picture.what;
  }
}

TEST(StartUp, DefaultsColoursAndPlayfield) {
  Scenario play;
  play.RunStartUp();
  const game::GameState& s = play.s();
  EXPECT_EQ(s.playerCount, 2);
  EXPECT_EQ(s.roundCount, 5);
  EXPECT_EQ(s.frameDelayMs, 30);
  EXPECT_EQ(s.edgeMode, 1);
  EXPECT_EQ(s.soundLevel, 1);
  EXPECT_EQ(s.shipSpeed, 5);
  EXPECT_EQ(s.turnPlayer, 1);
  EXPECT_EQ(s.gameOver, 0);
  EXPECT_EQ(s.roundNo, 0);
  EXPECT_EQ(s.fieldLeft, 240);
  EXPECT_EQ(s.fieldRight, 1040);
  EXPECT_EQ(s.fieldTop, 60);
  EXPECT_EQ(s.fieldBottom, 660);
  EXPECT_EQ(s.shipSize, 32);
  // Colours are kept as floats holding the colour's signed 32-bit value: 0xFFA85400 read as signed
  // is -0x0057AC00 = -5745664.
  EXPECT_EQ(s.playerColor[5], -5745664.0f);
  EXPECT_EQ(rt::ColorFromSingle(s.playerColor[5]), 0xFFA85400u);
  EXPECT_EQ(rt::ColorFromSingle(s.playerColor[1]), 0xFF00A800u);
  EXPECT_EQ(rt::ColorFromSingle(s.playerColor[8]), 0xFFFCFC54u);
  // Slots 0, 9 and 10 have no colour, which leaves badges 9 and 10 blank.
  EXPECT_EQ(s.playerColor[0], 0);
  EXPECT_EQ(s.playerColor[9], 0);
  EXPECT_EQ(s.playerColor[10], 0);
  EXPECT_EQ(s.creditsText, game::CreditsText());
  EXPECT_EQ(s.creditsText.size(), 206u);
  EXPECT_NE(s.backgroundImage, rt::kFailedImage);
}

TEST(StartUp, ScreenIsOpaqueBlackWithTheCursorHome) {
  Scenario play;
  play.RunStartUp();
  EXPECT_EQ(play.next, Step::TitleScreen);
  const rt::Image& screen = play.Screen();
  ASSERT_EQ(screen.width(), 1280);
  ASSERT_EQ(screen.height(), 720);
  std::size_t notBlack = 0;
  // Every pixel of the 1280 x 720 screen must be opaque black.
  for (rt::Color c : screen.pixels()) notBlack += c != 0xFF000000u;
  EXPECT_EQ(notBlack, 0u);
  EXPECT_EQ(screen.text.row, 1);
  EXPECT_EQ(screen.text.column, 1);
  EXPECT_EQ(screen.text.textColor, 0xFFFFFFFFu);
  EXPECT_EQ(screen.text.backColor, 0xFF000000u);
  EXPECT_EQ(play.runtime.Destination(), rt::kScreen);
}

// "ZIRPA!" in the slot's colour on transparent; badges 9 and 10 blank.
TEST(StartUp, Badges) {
  Scenario play;
  play.RunStartUp();
  for (int slot = 1; slot <= 10; ++slot) {
    const rt::Image* badge = play.runtime.images().Find(play.s().taggerBadge[slot]);
    ASSERT_NE(badge, nullptr) << slot;
    ASSERT_EQ(badge->width(), 100);
    ASSERT_EQ(badge->height(), 50);
    const rt::Color color = rt::ColorFromSingle(play.s().playerColor[slot]);
    if (slot <= 8) {
      EXPECT_TRUE(play.ShowsText(*badge, 1, 1, "ZIRPA!", color)) << slot;
    }
    std::size_t visible = 0, stray = 0;
    for (rt::Color c : badge->pixels()) {
      // Visible means a nonzero alpha byte; any visible pixel that is not the slot's colour counts
      // as stray.
      if (c >> 24 != 0) ++visible, stray += c != color;
    }
    EXPECT_EQ(stray, 0u) << slot;
    // Slots 9 and 10 have colour 0, so their badges hold no visible pixel.
    EXPECT_EQ(visible > 0, slot <= 8) << slot;
  }
  EXPECT_EQ(play.s().taggerBadge[0], 0);
}

// A missing background raises nothing at start-up; the first game frame fails.
TEST(StartUp, MissingBackgroundFailsAtTheFirstFrame) {
  Scenario play;
  // The false argument leaves the background out; its handle becomes the failure handle, but
  // start-up still goes on to the title.
  play.RunStartUp(scenario::MakeAssetFolder({1, 2}, false));
  EXPECT_EQ(play.s().backgroundImage, rt::kFailedImage);
  EXPECT_EQ(play.next, Step::TitleScreen);
  play.PrepareGame(2);
  // The first game frame must reach the error handler before it reaches FrameEnd.
  EXPECT_EQ(play.RunUntil([](Step st) { return st == Step::ErrorHandler || st == Step::FrameEnd; }),
            Step::ErrorHandler);
}

// Without a first sheet a player's ship is the screen itself: drawing it fails.
TEST(StartUp, NoFirstSheetFailsAtTheFirstShipDrawn) {
  Scenario play;
  play.RunStartUp(scenario::MakeAssetFolder({}));
  EXPECT_EQ(play.s().shipCount, 0);
  play.PrepareGame(2);
  // With no sheets, player 1's ship image is handle 0, which stands for the screen, so drawing it
  // fails in the first frame.
  EXPECT_EQ(play.s().playerShipImage[1], 0);
  EXPECT_EQ(play.RunUntil([](Step st) { return st == Step::ErrorHandler || st == Step::FrameEnd; }),
            Step::ErrorHandler);
}

}  // namespace
