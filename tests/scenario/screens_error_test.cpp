// The error screen, reached the ways a player can meet it: a missing title or background
// picture, no first ship sheet, a sheet that does not decode, a picture too large; it
// runs only once, one line for standard error names the error and the failed files, and
// key presses (without a code, during a pause) end its wait and its prompt as they should.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/screens.h"
#include "platform/core/image_file.h"
#include "tests/scenario/scenario.h"
#include "tests/scenario/screens_fixture.h"

namespace {

using game::Step;

const std::string kMessage = "Ohjelmassa on virhe. Ei ominaisuus vaan bugi.";

// A whole run from start-up, in a folder made for the case.
struct WholeRun {
  explicit WholeRun(const std::string& folder) : in(folder) {
    play = std::make_unique<screens::Play>(sc.host, sc.g, Step::StartUp);
  }
  void Key(const std::string& key, double thenWait = 0.2) {
    play->Press(key);
    ASSERT_TRUE(play->AdvanceBy(thenWait));
  }
  void Type(const std::string& text) {
    play->Type(text);
    ASSERT_TRUE(play->AdvanceBy(0.05 * static_cast<double>(text.size()) + 0.2));
  }
  // Title, player count, rounds, then a name and the first ship of each player.
  void SetUp(const std::string& players) {
    ASSERT_TRUE(play->UntilIn(Step::TitleScreen));
    ASSERT_TRUE(play->AdvanceBy(0.5));  // inside the title's wait
    play->Press("x");
    ASSERT_TRUE(play->UntilIn(Step::SetupPlayers));
    play->Press(players);
    ASSERT_TRUE(play->UntilIn(players == "1" ? Step::AskName : Step::AskRounds));
    ASSERT_EQ(sc.s().playerCount, std::stof(players));
    if (players != "1") Key(rt::kKeyEnter);
    for (int p = 1; p <= std::stoi(players); ++p) {
      ASSERT_TRUE(play->UntilIn(Step::AskName));
      std::string name = "P";  // built up in place: GCC 12 warns falsely on "P" + string at -O3
      name += std::to_string(p);
      play->Type(name + "\r");
      ASSERT_TRUE(play->UntilIn(Step::PickShip));
      play->Press(rt::kKeyEnter);
      if (p < std::stoi(players)) {
        ASSERT_TRUE(play->UntilWaitingIn(Step::AskName));
      }
    }
  }
  // The error screen waits for its key: the message is the frame shown.
  ::testing::AssertionResult ShowsMessage(rt::Color text, rt::Color back) {
    if (play->step() != Step::ErrorHandler) {
      return ::testing::AssertionFailure() << "not on the error screen";
    }
    const rt::Image& f = sc.Frame();
    if (screens::Pixel(f, 1279, 719) != back || screens::Pixel(f, 640, 360) != back) {
      return ::testing::AssertionFailure() << "background " << std::hex << screens::Pixel(f, 640, 360);
    }
    return sc.ShowsText(f, 1, 1, kMessage, text);
  }
  // The one line reported: it starts with `error` and ends with `files` (the failed loads).
  ::testing::AssertionResult Reported(const std::string& error, const std::string& files = "") {
    const auto& lines = sc.host.errorReports;
    if (lines.size() != 1) return ::testing::AssertionFailure() << lines.size() << " lines reported";
    const std::string& line = lines[0];
    if (line.rfind(error, 0) != 0 || line.size() < files.size() ||
        line.compare(line.size() - files.size(), files.size(), files) != 0) {
      return ::testing::AssertionFailure() << "reported: " << line;
    }
    return ::testing::AssertionSuccess();
  }
  // A key brings the end prompt; a second key ends the program.
  void EndsAfterTwoKeys(rt::Color promptColor) {
    Key("a", 0.3);
    EXPECT_FALSE(play->Ended());
    EXPECT_TRUE(sc.ShowsText(sc.Frame(), 45, 1, "Press any key to continue", promptColor));
    play->Press("b");
    EXPECT_TRUE(play->RunToEnd(5));
    EXPECT_EQ(std::count(play->history().begin(), play->history().end(), Step::ErrorHandler), 1);
  }

  screens::InFolder in;
  scenario::Scenario sc;
  std::unique_ptr<screens::Play> play;
};

std::string Folder(const std::vector<int>& sheets, bool background, bool title) {
  const std::string folder = scenario::MakeAssetFolder(sheets, background);
  if (title) screens::WriteTitlePicture(folder);
  return folder;
}

TEST(ErrorScreen, TitlePictureMissing) {
  WholeRun run(Folder({1, 2}, true, false));
  ASSERT_TRUE(run.play->UntilIn(Step::ErrorHandler));
  ASSERT_TRUE(run.play->AdvanceBy(0.5));
  EXPECT_TRUE(run.ShowsMessage(0xFFFFFFFF, 0xFF000000));
  EXPECT_EQ(run.sc.host.FrameCount(), 1) << "the message is the first picture of the run";
  EXPECT_TRUE(run.Reported("Error 258 (Invalid handle): a picture that failed to load was used: /",
                           "/title.png (missing)"));
  run.EndsAfterTwoKeys(0xFFFFFFFF);
}

TEST(ErrorScreen, BackgroundMissingInATwoPlayerGame) {
  WholeRun run(Folder({1, 2}, false, true));
  run.SetUp("2");
  ASSERT_TRUE(run.play->UntilIn(Step::ErrorHandler));
  EXPECT_TRUE(std::count(run.play->history().begin(), run.play->history().end(), Step::GameFrame));
  ASSERT_TRUE(run.play->AdvanceBy(0.2));
  // In the text colour the set-up screens set last, on transparent black.
  EXPECT_TRUE(run.ShowsMessage(0xFFFCFCFC, 0));
  EXPECT_TRUE(run.Reported("Error 258 (Invalid handle)", "/selvano.png (missing)"));
  run.EndsAfterTwoKeys(0xFFFCFCFC);
}

// Every failed load shares the failure handle, so the line names each of them: here the
// background (larger than any picture the game takes) and the title picture that is drawn.
TEST(ErrorScreen, EveryFailedLoadIsNamedWithItsReason) {
  const std::string folder = Folder({1, 2}, false, false);
  std::ofstream(std::filesystem::path(folder) / "selvano.png").put('x');
  std::filesystem::resize_file(std::filesystem::path(folder) / "selvano.png", rt::kMaxImageFileBytes + 1);
  WholeRun run(folder);
  ASSERT_TRUE(run.play->UntilIn(Step::ErrorHandler));
  EXPECT_TRUE(run.Reported("Error 258 (Invalid handle): a picture that failed to load was used; these failed: /",
                           "/selvano.png (too large), " + std::filesystem::current_path().string() +
                               "/title.png (missing)"));
}

// Without a first sheet a player's ship is the handle 0, the screen itself: drawing it
// fails, and the line names the first sheet, whatever stands in its place.
TEST(ErrorScreen, NoFirstSheetFailsAtTheFirstShipDrawnAndIsNamed) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const fs::path& sheet)> make;
    const char* players;
  };
  const std::vector<Case> cases = {
      {"missing", [](const fs::path&) {}, "2"},
      {"a folder", [](const fs::path& sheet) { fs::create_directory(sheet); }, "3"},
      {"a link to nothing", [](const fs::path& sheet) { fs::create_symlink("a7.png", sheet); }, "2"},
      {"a link to a folder",
       [](const fs::path& sheet) {
         fs::create_directory(sheet.parent_path() / "ships");
         fs::create_directory_symlink("ships", sheet);
       },
       "2"},
  };
  for (const Case& c : cases) {
    const std::string folder = Folder({}, true, true);
    const fs::path sheet = fs::path(folder) / "alukset" / "a1.png";
    c.make(sheet);
    WholeRun run(folder);
    run.SetUp(c.players);
    ASSERT_TRUE(run.play->UntilIn(Step::ErrorHandler)) << c.what;
    EXPECT_EQ(run.sc.s().shipCount, 0) << c.what;
    // With three players the chaser choice draws the ships first; with two the game frame.
    const Step failed = std::string(c.players) == "3" ? Step::ChooseTagger : Step::GameFrame;
    const auto& h = run.play->history();
    EXPECT_EQ(h[h.size() - 2], failed) << c.what;
    EXPECT_EQ(run.sc.s().shipChoice[1], 1) << c.what;
    EXPECT_EQ(run.sc.s().playerShipImage[1], 0) << c.what;
    ASSERT_TRUE(run.play->AdvanceBy(0.5));
    // In the colour the failed screen set last: the last player's on the game frame.
    EXPECT_TRUE(run.ShowsMessage(std::string(c.players) == "3" ? 0xFF00A800 : 0xFFA800A8, 0)) << c.what;
    EXPECT_TRUE(run.Reported("Error 5 (Illegal function call): a picture that was not found was drawn: " +
                                 fs::current_path().string() + "/alukset/a1.png (missing)",
                             "/alukset/a1.png (missing)"))
        << c.what;
    // Two keys end the run, and the program's exit code 3 follows from the hand-over.
    run.Key("a", 0.3);
    run.play->Press("b");
    EXPECT_TRUE(run.play->RunToEnd(5)) << c.what;
    EXPECT_TRUE(run.sc.runtime.ErrorHandedOver()) << c.what;
  }
}

// A missing sheet after the ones found only ends the list: nothing names it, even when
// an error follows.
TEST(ErrorScreen, TheMissingSheetThatEndsTheListIsNotNamed) {
  WholeRun run(Folder({1, 2}, false, true));
  run.SetUp("2");
  ASSERT_TRUE(run.play->UntilIn(Step::ErrorHandler));
  EXPECT_EQ(run.sc.s().shipCount, 2);
  EXPECT_TRUE(run.Reported("Error 258 (Invalid handle): a picture that failed to load was used: /",
                           "/selvano.png (missing)"));
  EXPECT_EQ(run.sc.host.errorReports[0].find("a3.png"), std::string::npos);
}

TEST(ErrorScreen, SheetThatDoesNotDecodeFailsOnTheShipScreen) {
  const std::string folder = Folder({1}, true, true);
  screens::WriteUndecodableSheet(folder, 2);
  WholeRun run(folder);
  ASSERT_TRUE(run.play->UntilIn(Step::TitleScreen));
  ASSERT_TRUE(run.play->AdvanceBy(0.5));
  run.Key("x");
  run.Key("2");
  run.Key(rt::kKeyEnter);
  EXPECT_EQ(run.sc.s().shipCount, 2);
  EXPECT_EQ(run.sc.s().playerCount, 2);
  run.Type("Ace\r");
  ASSERT_TRUE(run.play->UntilIn(Step::ErrorHandler));
  const auto& h = run.play->history();
  EXPECT_EQ(h[h.size() - 2], Step::PickShip);
  EXPECT_TRUE(run.Reported("Error 258 (Invalid handle)", "/alukset/a2.png (not a picture the game can read)"));
}

TEST(ErrorScreen, KeyQueuedBeforeTheMessageDoesNotEndTheWait) {
  WholeRun run(Folder({1, 2}, true, false));
  run.sc.Press("q");
  ASSERT_TRUE(run.play->UntilIn(Step::ErrorHandler));
  ASSERT_TRUE(run.play->AdvanceBy(2));
  EXPECT_TRUE(run.sc.NoColorInCells(run.sc.Frame(), 45, 1, 25, 0xFFFFFFFF));
  run.EndsAfterTwoKeys(0xFFFFFFFF);
}

// Keys on the error screen, one every 0.2 s from half a second after the message: where
// the program stands then. Every key press counts, one without a code (ø, Shift) as well,
// except those pressed during a pause, which belong to the pause.
TEST(ErrorScreen, KeySequences) {
  enum class Then { Message, Prompt, Ended };
  const std::string& none = scenario::kPressWithoutCode;
  const std::string& pause = scenario::kPause;
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    Then then;
  };
  const std::vector<Case> cases = {
      {"ø", {none}, Then::Prompt},
      {"ø, ø", {none, none}, Then::Ended},
      {"Pause, Shift, x", {pause, none, "x"}, Then::Message},
      {"Pause, Shift, x, a", {pause, none, "x", "a"}, Then::Prompt},
      {"Pause, Shift, x, a, b", {pause, none, "x", "a", "b"}, Then::Ended},
      {"Pause, ø, ø, x", {pause, none, none, "x"}, Then::Message},
      {"Pause, x, ø", {pause, "x", none}, Then::Prompt},
      {"a, Pause, Shift, x", {"a", pause, none, "x"}, Then::Prompt},
      {"a, Pause, Shift, x, ø", {"a", pause, none, "x", none}, Then::Ended},
  };
  const std::string folder = Folder({1, 2}, true, false);
  for (const Case& c : cases) {
    WholeRun run(folder);
    ASSERT_TRUE(run.play->UntilIn(Step::ErrorHandler)) << c.name;
    ASSERT_TRUE(run.play->AdvanceBy(0.5)) << c.name;
    scenario::ScheduleKeys(run.sc.host, run.sc.Now(), c.keys);
    const bool running = run.play->AdvanceBy(0.2 * static_cast<double>(c.keys.size()) + 0.3);
    EXPECT_EQ(running, c.then != Then::Ended) << c.name;
    if (!running) continue;
    if (c.then == Then::Prompt) {
      EXPECT_TRUE(run.sc.ShowsText(run.sc.Frame(), 45, 1, "Press any key to continue", 0xFFFFFFFF))
          << c.name;
    } else {
      EXPECT_TRUE(run.ShowsMessage(0xFFFFFFFF, 0xFF000000)) << c.name;
      EXPECT_TRUE(run.sc.NoColorInCells(run.sc.Frame(), 45, 1, 25, 0xFFFFFFFF)) << c.name;
    }
  }
}

TEST(ErrorScreen, ErrorInsideTheErrorScreenGoesToThePanel) {
  scenario::Scenario sc;
  sc.PrepareGame(2);
  sc.host.continueAfterError = false;
  // The error screen's own drawing fails: its destination is an image that was never made.
  sc.runtime.images().destination = -77;
  screens::Play play(sc.host, sc.g, Step::ErrorHandler);
  EXPECT_TRUE(play.RunToEnd(5));
  EXPECT_EQ(std::count(play.history().begin(), play.history().end(), Step::ErrorHandler), 1);
  EXPECT_FALSE(sc.host.panels.empty());
}

}  // namespace
