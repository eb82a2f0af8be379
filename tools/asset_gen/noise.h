// Seeded random numbers and smooth value noise for the asset pictures. Integer hashing
// only, so a seed gives the same numbers on every machine.
#pragma once

#include <cstdint>

namespace assetgen {

// SplitMix64: small, fast and good enough for placing stars.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();                       // [0, 1)
  double Range(double lo, double hi);     // [lo, hi)
  int Below(int n);                       // 0 .. n - 1

 private:
  std::uint64_t state_;
};

// Value noise on an integer lattice, quintic-smoothed, in [0, 1].
double ValueNoise(double x, double y, std::uint32_t seed);
// Sum of `octaves` layers of value noise, each twice as fine and half as strong; [0, 1].
double Fractal(double x, double y, int octaves, std::uint32_t seed);

}  // namespace assetgen
