// Helpers for playing the screens step by step: the game runs on a worker thread and
// parks inside its waits whenever the test asks, so a test reads like a script (wait
// until the menu is up, press a key, look at the frame). Also a folder with the title
// picture and broken sheets, and the current directory changed for one scope.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/stepped_run.h"
#include "tests/scenario/scenario.h"

namespace screens {

// The colour of the generated title picture (800 x 600, one colour).
inline constexpr rt::Color kTitleColor = 0xFF405060;

// Writes "title.png" into `folder`.
void WriteTitlePicture(const std::string& folder);
// Writes a file named like sheet n that no decoder accepts.
void WriteUndecodableSheet(const std::string& folder, int n);

class InFolder {
 public:
  explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

class Play {
 public:
  Play(rt::HeadlessHost& host, game::Game& g, game::Step first);

  // Runs until the game waits inside a run of `step` begun after this call. False when
  // the game ended or `maxSeconds` of virtual time passed first.
  bool UntilWaitingIn(game::Step step, double maxSeconds = 120);
  // The same, but a run of `step` already going counts.
  bool UntilIn(game::Step step, double maxSeconds = 120);
  // Runs until `step` has begun after this call (seen at the game's next wait).
  bool UntilStarted(game::Step step, double maxSeconds = 120);
  // Runs until the game waits with `condition` true.
  bool Until(const std::function<bool()>& condition, double maxSeconds = 120);
  bool AdvanceBy(double seconds) { return run_.AdvanceBy(seconds); }
  bool RunToEnd(double maxSeconds = 600) { return run_.RunToEnd(maxSeconds); }
  bool Ended() const { return run_.Finished(); }

  // A key pressed now, or each byte of `text` as a key, one every 50 ms from now.
  void Press(const std::string& code) { host_.PressKeyAt(host_.Now(), code); }
  void Type(const std::string& text) { host_.TypeTextAt(host_.Now(), text); }

  // Called on the game thread before every step, with the step about to run.
  std::function<void(game::Step)> onStep;

  game::Step step() const { return step_; }     // the step running now
  long stepsStarted() const { return started_; }
  // Every step begun, in order.
  const std::vector<game::Step>& history() const { return history_; }

 private:
  static void Observe(game::Step step, game::Game&, void* self);

  rt::HeadlessHost& host_;
  game::Game& g_;
  game::Step step_ = game::Step::End;
  long started_ = 0;
  std::vector<game::Step> history_;
  rt::SteppedRun run_;  // last: its destructor ends the run before the rest goes
};

// Colour of pixel (x, y) of an image; a colour no picture of the game has when the pixel
// lies outside it (no frame presented yet, for instance).
inline constexpr rt::Color kNoPixel = 0x01020304;
inline rt::Color Pixel(const rt::Image& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return kNoPixel;
  return image.row(y)[x];
}

}  // namespace screens
