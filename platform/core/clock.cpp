// Time of day and chance: the seconds-since-midnight clock in its two grains, and a small
// deterministic random-number generator.
#include <bit>
#include <cmath>

#include "platform/core/runtime_private.h"

namespace rt {

namespace {

constexpr double kSecondsPerDay = 86400;
// The standard grain of the clock: the PC timer's 18.2 ticks a second.
constexpr double kTimerTicksPerSecond = 18.2;
// Ticks closer than this below a whole tick count as that tick (0.3 s / 0.1 s is not 3).
constexpr double kTickEpsilon = 1e-6;

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

double Runtime::ReadTimer(std::optional<double> accuracy) {
  double result = 0;
  if (accuracy && !(*accuracy > 0)) RaiseError(kIllegalFunctionCall);
  if (errors_.pending == 0) {
    double seconds = std::fmod(host_.StartTimeOfDay() + host_.ElapsedSeconds(), kSecondsPerDay);
    if (seconds < 0) seconds += kSecondsPerDay;
    double ticksPerSecond = accuracy ? 1.0 / *accuracy : kTimerTicksPerSecond;
    // A grain of 0.1 s is ten ticks a second exactly; dividing by 0.1 would not be.
    if (std::fabs(ticksPerSecond - std::round(ticksPerSecond)) < kTickEpsilon)
      ticksPerSecond = std::round(ticksPerSecond);
    const double ticks = std::floor(seconds * ticksPerSecond + kTickEpsilon);
    result = static_cast<float>(ticks / ticksPerSecond);  // the clock is a single
  }
  LineEventCheck();
  return result;
}

void Runtime::SeedRandom(double seed) {
  if (errors_.pending == 0) {
    std::uint64_t state = std::bit_cast<std::uint64_t>(seed);
    p_->randomState = SplitMix(state);
  }
  LineEventCheck();
}

float Runtime::NextRandom() {
  float value = 0;
  if (errors_.pending == 0) {
    // 24 random bits fill a single's mantissa exactly, so the value is never 1.
    constexpr float kUnit = 1.0f / (1u << 24);
    value = static_cast<float>(SplitMix(p_->randomState) >> 40) * kUnit;
  }
  LineEventCheck();
  return value;
}

}  // namespace rt
