// The tone generator and the music-string player as the game calls them: checks, queueing
// into the one sound stream, and the pacing of long sounds.
#include "platform/host.h"
#include "platform/runtime.h"

namespace rt {

namespace {

constexpr double kPaceLeadSeconds = kPaceLeadMs / 1000.0;

// The waits run the per-step check, so pause and stop work while a long sound paces.
void PaceCaller(Runtime& rt) {
  WaitForSoundToPlay(
      rt.sound(), kPaceLeadSeconds, [&rt](double seconds) { rt.DelaySeconds(seconds); },
      [&rt] { return rt.host().ElapsedSeconds(); });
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
  if (!ToneReturnsAtOnce(ticks)) PaceCaller(*this);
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
  if (!sound_.music.background && !parsed->sounds.empty()) PaceCaller(*this);
  LineEventCheck();
}

}  // namespace rt
