// One run of the real game on the headless host, driven like a crowd at the keyboard:
// keys at virtual times, waits for a step, and an autopilot that steers every player in
// turn so that ships meet and rounds end.
#pragma once

#include <string>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/stepped_run.h"
#include "platform/runtime.h"

namespace shots {

class ScriptedPlay {
 public:
  // Starts the game (with the current directory as its folder); it parks in its first wait.
  explicit ScriptedPlay(double startTimeOfDay);

  rt::HeadlessHost host;
  rt::Runtime runtime;
  game::Game g;

  double Now() const { return host.Now(); }
  const rt::Image& Frame() const { return host.LastFrame(); }

  // Keys, as typed this moment.
  void Press(const std::string& key) { host.PressKeyAt(host.Now(), key); }
  void Type(const std::string& text) { host.TypeTextAt(host.Now(), text); }

  // Lets the game run; each returns false when the game ended or time ran out first.
  bool AdvanceTo(double time) { return run_.AdvanceTo(time); }
  bool AdvanceBy(double seconds) { return run_.AdvanceBy(seconds); }
  // Until the game waits inside a run of `step` begun after this call.
  bool UntilWaitingIn(game::Step step, double maxSeconds = 60);

  // Plays on, every player steering in turn toward the nearest ship of the other side
  // (chasers toward free ships and the other way round), until the game waits inside
  // `step` or `seconds` of play have passed (the latter counts as success when `step` is
  // End). Turns are taken half a second in, well inside the turn timer.
  bool AutopilotUntil(game::Step step, double maxSeconds);
  bool AutopilotFor(double seconds) { return AutopilotUntil(game::Step::End, seconds); }

 private:
  static void Observe(game::Step step, game::Game&, void* self);
  void SteerIfDue();

  game::Step step_ = game::Step::End;
  long started_ = 0;
  // The turn the autopilot last saw begin: its player, its key clock, when it was seen.
  float turnPlayer_ = -1;
  float turnKeyClock_ = -1;
  double turnSeenAt_ = 0;
  bool steered_ = false;
  rt::SteppedRun run_;  // last: its destructor ends the run before the rest goes
};

}  // namespace shots
