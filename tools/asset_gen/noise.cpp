// Random numbers and value noise for the asset generator.
#include "tools/asset_gen/noise.h"

#include <cmath>

namespace assetgen {

// Each call advances the state by one fixed odd step, then scrambles a copy with xor-shifts and
// multiplies. The state itself is only ever incremented.
std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits and scales them by 2^-53, giving evenly spaced values in [0, 1) that a
// double holds exactly.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
// n must be at least 1.
int Rng::Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

namespace {

// Hashes a lattice corner and the seed into [0, 1), using the same 53-bit scaling as Rng::Uniform.
// A corner's value therefore depends only on its coordinates and the seed.
double LatticeValue(std::int64_t ix, std::int64_t iy, std::uint32_t seed) {
  std::uint64_t h = static_cast<std::uint64_t>(ix) * 0x9E3779B185EBCA87ull ^
                    static_cast<std::uint64_t>(iy) * 0xC2B2AE3D27D4EB4Full ^
                    static_cast<std::uint64_t>(seed) * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

// The quintic 6t^5 − 15t^4 + 10t^3 maps 0 to 0, 0.5 to 0.5 and 1 to 1. Its first and second
// derivatives are flat at both ends, so neighbouring cells join smoothly.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double ValueNoise(double x, double y, std::uint32_t seed) {
  // Uses floor rather than truncation, so x = -0.25 lands in cell -1 with a fraction of 0.75.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx);
  const auto iy = static_cast<std::int64_t>(fy);
  const double tx = Fade(x - fx);
  const double ty = Fade(y - fy);
  const double a = LatticeValue(ix, iy, seed);
  const double b = LatticeValue(ix + 1, iy, seed);
  const double c = LatticeValue(ix, iy + 1, seed);
  const double d = LatticeValue(ix + 1, iy + 1, seed);
  const double top = a + (b - a) * tx;
  const double bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

double Fractal(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed, stepped by 1013, and half the weight of the one before.
    sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 1013u) * weight;
    total += weight;
    // Octaves are offset as well as scaled so their lattices never line up.
    x = x * 2 + 17.31;
    y = y * 2 + 5.77;
    weight *= 0.5;
  }
  // Dividing by the weight total keeps the result in [0, 1]; for three octaves the total is 1 +
  // 0.5 + 0.25 = 1.75. octaves must be at least 1 so that total is not zero.
  return sum / total;
}

}  // namespace assetgen
