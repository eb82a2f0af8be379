// The scripted run and its autopilot.
#include "tools/screenshots/scripted_play.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/input_events.h"

namespace shots {

namespace {

// Past the 0.25 s in which a key after a turn change is dropped, far from the freeze.
constexpr double kTurnReactionSeconds = 0.5;

bool InPlay(game::Step step) {
  return step == game::Step::GameFrame || step == game::Step::FrameEnd ||
         step == game::Step::ReturnToPlay || step == game::Step::ResumeAtDrawShip;
}

// Frames looked ahead when choosing a course: about one round of three turns.
constexpr int kLookAheadFrames = 50;

struct Course {
  std::string key;
  float dx, dy;
};

// Player p's course that brings it nearest to a ship of the other side within the next
// frames, every other ship flying on as it does now (edges left out: a rough aim does).
// Empty when every ship is on p's side.
std::string PursuitKey(const game::GameState& s, float p) {
  const float v = s.shipSpeed;
  const Course courses[] = {
      {rt::kKeyUp, 0, -v}, {rt::kKeyRight, v, 0}, {rt::kKeyDown, 0, v}, {rt::kKeyLeft, -v, 0}};
  std::string best;
  float bestGap = std::numeric_limits<float>::max();
  for (const Course& course : courses) {
    for (float q = 1; q <= s.playerCount; ++q) {
      if (q == p || (s.isTagger[q] == 1) == (s.isTagger[p] == 1)) continue;
      for (int frame = 1; frame <= kLookAheadFrames; ++frame) {
        const float gapX = s.shipX[q] + frame * s.shipDX[q] - (s.shipX[p] + frame * course.dx);
        const float gapY = s.shipY[q] + frame * s.shipDY[q] - (s.shipY[p] + frame * course.dy);
        const float gap = std::max(std::fabs(gapX), std::fabs(gapY));
        if (gap < bestGap) {
          bestGap = gap;
          best = course.key;
        }
      }
    }
  }
  return best;
}

}  // namespace

ScriptedPlay::ScriptedPlay(double startTimeOfDay)
    : host(rt::HeadlessHost::Options{startTimeOfDay, false, false, true}),
      runtime(host),
      g{runtime, game::GameState{}},
      run_(host, [this] { game::RunGame(g, game::Step::StartUp, &Observe, this); }) {}

void ScriptedPlay::Observe(game::Step step, game::Game&, void* self) {
  auto& play = *static_cast<ScriptedPlay*>(self);
  play.step_ = step;
  ++play.started_;
}

bool ScriptedPlay::UntilWaitingIn(game::Step step, double maxSeconds) {
  const long before = started_;
  return run_.RunUntil([this, step, before] { return started_ > before && step_ == step; },
                       maxSeconds);
}

void ScriptedPlay::SteerIfDue() {
  const game::GameState& s = g.s;
  if (!InPlay(step_)) return;
  if (s.turnPlayer != turnPlayer_ || s.keyTimer != turnKeyClock_) {
    turnPlayer_ = s.turnPlayer;
    turnKeyClock_ = s.keyTimer;
    turnSeenAt_ = Now();
    steered_ = false;
  }
  if (steered_ || Now() - turnSeenAt_ < kTurnReactionSeconds) return;
  const std::string key = PursuitKey(s, s.turnPlayer);
  if (!key.empty()) Press(key);
  steered_ = true;
}

bool ScriptedPlay::AutopilotUntil(game::Step step, double maxSeconds) {
  const long before = started_;
  const double end = Now() + maxSeconds;
  for (;;) {
    if (step != game::Step::End && started_ > before && step_ == step) return true;
    if (Now() >= end) return step == game::Step::End;
    SteerIfDue();
    if (!run_.NextSleep()) return false;
  }
}

}  // namespace shots
