// The tone generator's rules and the square wave.
#include "platform/core/tone_synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/sound.h"

namespace rt {

bool ToneArgumentsValid(double frequencyHz, double ticks) {
  const bool frequencyOk =
      frequencyHz == 0 || (frequencyHz >= kMinToneHz && frequencyHz <= kMaxToneHz);
  const bool ticksOk = ticks >= 0 && ticks <= kMaxToneTicks;  // false for NaN as well
  return frequencyOk && ticksOk;
}

bool ToneReturnsAtOnce(double ticks) {
  constexpr double kShare = 0.95;
  const double ms = TicksToSeconds(ticks) * 1000.0;
  return std::floor(kShare * ms) <= kPaceLeadMs;
}

void RenderSquare(std::int16_t* out, std::int64_t count, std::int64_t offset,
                  double frequencyHz, int amplitude, std::int64_t soundingFrames) {
  const double rate = SoundQueue::kSampleRate;
  const std::int64_t sounding = std::clamp<std::int64_t>(soundingFrames - offset, 0, count);
  std::fill(out + sounding * 2, out + count * 2, std::int16_t{0});
  if (sounding == 0) return;
  if (frequencyHz <= 0 || amplitude == 0 || frequencyHz * 2 >= rate) {
    std::fill(out, out + sounding * 2, std::int16_t{0});
    return;
  }
  // Each frame's half-wave is worked out from its own index, so the wave is the same
  // however the stream is cut into pulls.
  const double halfWavesPerFrame = 2 * frequencyHz / rate;
  for (std::int64_t i = 0; i < sounding; ++i) {
    const std::int64_t n = offset + i;
    const double fadeIn = static_cast<double>(n + 1) / kRampFrames;
    const double fadeOut = static_cast<double>(soundingFrames - n) / kRampFrames;
    const double gain = std::min({1.0, fadeIn, fadeOut});
    const int level = static_cast<int>(std::lround(amplitude * gain));
    const auto halfWave = static_cast<std::int64_t>(static_cast<double>(n) * halfWavesPerFrame);
    const auto v = static_cast<std::int16_t>(halfWave % 2 == 0 ? level : -level);
    out[i * 2] = v;
    out[i * 2 + 1] = v;
  }
}

}  // namespace rt
