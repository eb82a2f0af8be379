// The tone generator and the music-string player as the game calls them: checks, queueing
// into the one sound stream, and the pacing of long sounds.
#include <cmath>

#include "platform/host.h"
#include "platform/runtime.h"

namespace rt {

namespace {

constexpr double kPaceLeadSeconds = kPaceLeadMs / 1000.0;
constexpr double kPaceCheckSeconds = 0.01;
// Extra time allowed beyond what is queued before giving up on a host that never plays.
constexpr double kPaceSlackSeconds = 1.0;

// Holds the caller until no more than `lead` seconds of sound are left queued. The host
// plays the stream while the game waits here; the waits keep pause and stop working. The
// bound keeps a host that never pulls sound from holding the game for ever.
void WaitUntilQueuedAtMost(Runtime& rt, double lead) {
  const double limit = rt.sound().SecondsLeftToPlay() - lead + kPaceSlackSeconds;
  const auto maxChecks = static_cast<long>(std::ceil(2 * limit / kPaceCheckSeconds));
  const double start = rt.host().ElapsedSeconds();
  for (long i = 0; i < maxChecks && rt.sound().SecondsLeftToPlay() > lead; ++i) {
    if (rt.host().ElapsedSeconds() - start > limit) break;
    rt.DelaySeconds(kPaceCheckSeconds);
  }
}

}  // namespace

void Runtime::PlayTone(double frequencyHz, double ticks) {
  if (PendingError() != 0) return LineEventCheck();
  if (!ToneArgumentsValid(frequencyHz, ticks)) {
    RaiseError(kIllegalFunctionCall);
    return LineEventCheck();
  }
  const double seconds = TicksToSeconds(ticks);
  const int amplitude = frequencyHz == 0 ? 0 : kToneAmplitude;
  sound_.Enqueue({Sound{frequencyHz, seconds, seconds, amplitude}});
  if (!ToneReturnsAtOnce(ticks)) WaitUntilQueuedAtMost(*this, kPaceLeadSeconds);
  LineEventCheck();
}

void Runtime::PlayMusicString(const std::string& music) {
  if (PendingError() != 0) return LineEventCheck();
  const auto parsed = ParseMusicString(music, sound_.music);
  if (!parsed) {
    RaiseError(kIllegalFunctionCall);
    return LineEventCheck();
  }
  sound_.music = parsed->stateAfter;
  sound_.Enqueue(parsed->sounds);
  // In the foreground the string paces the caller as a long tone does.
  if (!sound_.music.background && !parsed->sounds.empty()) {
    WaitUntilQueuedAtMost(*this, kPaceLeadSeconds);
  }
  LineEventCheck();
}

}  // namespace rt
