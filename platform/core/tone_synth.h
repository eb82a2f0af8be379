// The tone generator's rules and its waveform: which tones are accepted, how long a tick
// is, when a tone call may return at once, and the square wave every sound is made of.
#pragma once

#include <cstdint>

namespace rt {

// One sound of the stream: a square wave of `frequencyHz` that sounds for the first
// `soundingSeconds` of its `seconds` and is silent for the rest. Frequency 0 is a rest.
struct Sound {
  double frequencyHz = 0;
  double seconds = 0;
  double soundingSeconds = 0;
  int amplitude = 0;  // peak sample value
};

inline constexpr double kTicksPerSecond = 18.2;
inline constexpr double kMinToneHz = 37;
inline constexpr double kMaxToneHz = 32767;
inline constexpr double kMaxToneTicks = 65535;
// A quarter of full scale: loud enough to hear clearly, far from clipping.
inline constexpr int kToneAmplitude = 8192;
// Each sounding part fades in and out over about a millisecond, so a tone that starts or
// stops in the middle of a half-wave does not click.
inline constexpr int kRampFrames = 44;
// A tone call returns at once when 0.95 of its length in whole milliseconds is at most
// this; a longer one holds the caller until only this much sound is left queued.
inline constexpr double kPaceLeadMs = 250;

// Frequency 0 (a rest) or 37..32767 Hz, length 0..65535 ticks.
bool ToneArgumentsValid(double frequencyHz, double ticks);
inline double TicksToSeconds(double ticks) { return ticks / kTicksPerSecond; }
bool ToneReturnsAtOnce(double ticks);

// Writes `count` stereo frames of a square wave starting at phase 0 on frame 0 of the
// sound, beginning at frame `offset` of it; frames from `soundingFrames` on are silent.
// Frequencies the stream cannot carry (half the sample rate and above) are silent too.
void RenderSquare(std::int16_t* out, std::int64_t count, std::int64_t offset,
                  double frequencyHz, int amplitude, std::int64_t soundingFrames);

}  // namespace rt
