// A small harness for playing the real game on the headless host: tiny generated pictures
// in a temporary folder, a game prepared as the set-up screens leave it, running the chain
// of steps until a chosen step, keys, and checks of presented pixels, text cells and sound.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/runtime.h"

namespace scenario {

// ---- Pictures

// The colour of the generated background picture (800 x 600, one colour).
inline constexpr rt::Color kBackdrop = 0xFF203040;
// Every pixel of cell `dir` (1 up, 2 right, 3 down, 4 left) of generated sheet n.
rt::Color SheetColor(int sheet, int dir);

// A fresh temporary folder holding "selvano.png" (unless `background` is false) and the
// sheets "alukset/aN.png" for the numbers given. Removed when the test program ends.
std::string MakeAssetFolder(const std::vector<int>& sheets, bool background = true);
// The path of ship sheet `n` below an asset folder: "alukset/a<n>.png".
std::filesystem::path SheetPath(const std::string& folder, int n);
// The folder most scenarios use: the background and sheets 1 to 8, made once.
const std::string& StandardAssets();

// ---- Sound

struct HeardTone {
  double startSeconds;
  double seconds;
  double hz;
};
// The tones in an interleaved stereo 44100 Hz stream from sample frame `fromFrame` on,
// found from the spacing of zero crossings; silence and changes of pitch separate them.
std::vector<HeardTone> TonesIn(const std::vector<std::int16_t>& stream, std::size_t fromFrame = 0);
std::string Describe(const std::vector<HeardTone>& tones);

// ---- Keys

// Names for the keys of a scripted sequence that are not key codes: a press without a
// code (Shift, Ctrl or Alt alone, ø, Caps Lock all come as one) and Pause.
inline const std::string kPressWithoutCode = "<no code>";
inline const std::string kPause = "<Pause>";
// Schedules `keys` on `host`, the first at `from`, then one every `interval` seconds;
// each is a key code, kPressWithoutCode or kPause.
void ScheduleKeys(rt::HeadlessHost& host, double from, const std::vector<std::string>& keys,
                  double interval = 0.2);

// ---- Playing

class Scenario {
 public:
  struct Options {
    double startTimeOfDay = 12 * 3600.0;
  };
  Scenario() : Scenario(Options{}) {}
  explicit Scenario(Options options);

  rt::HeadlessHost host;
  rt::Runtime runtime;
  game::Game g;
  game::GameState& s() { return g.s; }

  // Runs start-up with `folder` as the current directory; stops before the title screen.
  void RunStartUp(const std::string& folder = StandardAssets());
  // What the title and set-up screens, NewGame and RoundStart leave for a game of
  // `players` (names given or "Ace", "Bo", ...; player p takes sheet p), ready to run
  // from Step::RoundInit. Runs start-up first when it has not run.
  void PrepareGame(int players, std::vector<std::string> names = {});
  // What the chaser choice leaves when player p is chosen.
  void ChooseChaser(int p);

  // The step the next Run starts from.
  game::Step next = game::Step::RoundInit;
  // Runs at least one step, then stops before the first later step for which `stop` is
  // true (returned and kept in `next`); Step::End when the program ended. `stop` sees
  // every step, the first included.
  game::Step RunUntil(const std::function<bool(game::Step)>& stop, int maxSteps = 100000);
  game::Step RunUntilStep(game::Step target, int maxSteps = 100000);
  // Runs until n frames have ended (FrameEnd), stopping before the next GameFrame.
  game::Step RunFrames(int n);

  // A key queued now, as if typed this moment; or at a later virtual time.
  void Press(const std::string& code);
  void PressAt(double virtualTime, const std::string& code);
  // Lets virtual time pass (the sound stream plays on).
  void Wait(double seconds);

  double Now() const { return host.Now(); }
  // The clock as the game reads it (seconds since midnight).
  double Clock() { return runtime.ReadTimer(); }

  const rt::Image& Frame() const { return host.LastFrame(); }
  rt::Color FramePixel(int x, int y) const;
  const rt::Image& Screen();
  rt::Color ScreenPixel(int x, int y);

  // `text` printed in `color` at cell (row, column) of `image`: every pixel of those cells
  // has that colour exactly where a glyph pixel of the text lies. Only the cells' top
  // `pixelRows` rows are checked (fewer where something of the same colour lies below).
  ::testing::AssertionResult ShowsText(const rt::Image& image, int row, int column,
                                       const std::string& text, rt::Color color,
                                       int pixelRows = rt::kCellHeight);
  // No pixel of `color` in the cells (row, column) to (row, column + cells - 1).
  ::testing::AssertionResult NoColorInCells(const rt::Image& image, int row, int column,
                                            int cells, rt::Color color);

 private:
  bool startedUp_ = false;
};

}  // namespace scenario
