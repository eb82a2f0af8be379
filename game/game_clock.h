// The clock as the game reads it: seconds since midnight, which return to 0 at midnight.
// Elapsed times are measured across midnight: a clock that seems to have gone back by
// more than half a day has passed midnight, so a day is added. Small negative values
// (the clocks are read at different grains and rounded) are kept as they are.
#pragma once

namespace game {

inline constexpr double kSecondsPerDay = 86400.0;
// The grain at which the key clock keyTimer is read.
inline constexpr double kKeyClockGrain = 0.1;

// `now` minus `then`, both seconds since midnight, with `then` taken earlier.
inline double SecondsSince(double now, double then) {
  double elapsed = now - then;
  if (elapsed < -kSecondsPerDay / 2) elapsed += kSecondsPerDay;
  return elapsed;
}

}  // namespace game
