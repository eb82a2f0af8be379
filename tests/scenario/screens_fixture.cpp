// The step-by-step player of the screens and the extra pictures its tests need.
#include "tests/scenario/screens_fixture.h"

#include <lodepng.h>

#include <algorithm>
#include <fstream>

namespace screens {

namespace fs = std::filesystem;

void WriteTitlePicture(const std::string& folder) {
  constexpr unsigned kWidth = 800, kHeight = 600;
  std::vector<unsigned char> rgba(kWidth * kHeight * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = (kTitleColor >> 16) & 0xFF;
    rgba[i + 1] = (kTitleColor >> 8) & 0xFF;
    rgba[i + 2] = kTitleColor & 0xFF;
    rgba[i + 3] = (kTitleColor >> 24) & 0xFF;
  }
  lodepng::encode((fs::path(folder) / "title.png").string(), rgba, kWidth, kHeight);
}

// Makes the "alukset" folder first, because the stream does not create missing directories and
// would fail to open.
void WriteUndecodableSheet(const std::string& folder, int n) {
  fs::create_directories(fs::path(folder) / "alukset");
  std::ofstream out(scenario::SheetPath(folder, n), std::ios::binary);
  out << "this is not a picture of a ship";
}

// The game runs inside `run_`, which is built after `host_` and `g_`; `Observe` gets this object
// as its `self` pointer.
Play::Play(rt::HeadlessHost& host, game::Game& g, game::Step first)
    : host_(host), g_(g), run_(host, [this, first] { game::RunGame(g_, first, &Observe, this); }) {}

// Runs on the game thread before each step, so `step_`, `started_` and `history_` change only
// while the game runs, not while the test reads them.
void Play::Observe(game::Step step, game::Game&, void* self) {
  auto& play = *static_cast<Play*>(self);
  play.step_ = step;
  ++play.started_;
  play.history_.push_back(step);
  if (play.onStep) play.onStep(step);
}

// The count taken now means a run of `step` already going does not satisfy the condition; a fresh
// start is needed.
bool Play::UntilWaitingIn(game::Step step, double maxSeconds) {
  const long before = started_;
  return run_.RunUntil([this, step, before] { return started_ > before && step_ == step; },
                       maxSeconds);
}

// Only history entries added after this call are searched.
bool Play::UntilStarted(game::Step step, double maxSeconds) {
  const std::size_t before = history_.size();
  return run_.RunUntil(
      [this, step, before] {
        return std::find(history_.begin() + static_cast<long>(before), history_.end(), step) !=
               history_.end();
      },
      maxSeconds);
}

bool Play::UntilIn(game::Step step, double maxSeconds) {
  return run_.RunUntil([this, step] { return step_ == step; }, maxSeconds);
}

bool Play::Until(const std::function<bool()>& condition, double maxSeconds) {
  return run_.RunUntil(condition, maxSeconds);
}

}  // namespace screens
