// Listening to a captured sound stream in tests: the sounding stretches of one channel,
// their frequencies from zero crossings, and runs of back-to-back tones told apart by
// their pitch; and the runtime fixture the sound tests share.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/runtime.h"

namespace sound_test {

// The error number a call ends with, whether the per-step check throws it or leaves it
// pending.
inline int ErrorOf(rt::Runtime& r, const std::function<void()>& call) {
  try {
    call();
  } catch (const rt::ErrorRaised& e) {
    return e.number;
  }
  return r.PendingError();
}

// A runtime on the headless host and its sound queue.
struct SoundFixture : ::testing::Test {
  rt::HeadlessHost host;
  rt::Runtime r{host};
  rt::SoundQueue& q = r.sound();
};

inline constexpr double kRate = 44100;

// Every `stride`-th sample from `first` on: one channel of an interleaved stream.
inline std::vector<int> Channel(const std::vector<std::int16_t>& interleaved, int first = 0,
                                int stride = 2) {
  std::vector<int> out;
  for (std::size_t i = first; i < interleaved.size(); i += stride) out.push_back(interleaved[i]);
  return out;
}

struct Stretch {
  std::int64_t start = 0, end = 0;  // frames, end exclusive
  double Seconds() const { return (end - start) / kRate; }
};

// Maximal runs of samples louder than `threshold`, joined across quiet gaps shorter than
// `minGap` frames.
inline std::vector<Stretch> SoundingStretches(const std::vector<int>& s, int threshold = 0,
                                              std::int64_t minGap = 1) {
  std::vector<Stretch> out;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(s.size()); ++i) {
    if (std::abs(s[i]) <= threshold) continue;
    if (!out.empty() && i - out.back().end < minGap) {
      out.back().end = i + 1;
    } else {
      out.push_back({i, i + 1});
    }
  }
  return out;
}

// Frames in [start, end) where the sign changes.
inline std::vector<std::int64_t> Crossings(const std::vector<int>& s, std::int64_t start,
                                           std::int64_t end) {
  std::vector<std::int64_t> out;
  for (std::int64_t i = start + 1; i < end; ++i) {
    if ((s[i] > 0) != (s[i - 1] > 0) && s[i] != 0 && s[i - 1] != 0) out.push_back(i);
  }
  return out;
}

// Average frequency over [start, end) from its first to its last zero crossing.
inline double FrequencyHz(const std::vector<int>& s, std::int64_t start, std::int64_t end) {
  const auto c = Crossings(s, start, end);
  if (c.size() < 3) return 0;
  return (c.size() - 1) / 2.0 * kRate / static_cast<double>(c.back() - c.front());
}

// Power of `hz` in [start, end) relative to the stretch's whole power (1 for a pure sine;
// about 0.81 for the fundamental of a square wave).
inline double GoertzelShare(const std::vector<int>& s, std::int64_t start, std::int64_t end,
                            double hz) {
  const double w = 2 * M_PI * hz / kRate;
  const double coeff = 2 * std::cos(w);
  double q1 = 0, q2 = 0, energy = 0;
  for (std::int64_t i = start; i < end; ++i) {
    const double q0 = coeff * q1 - q2 + s[i];
    q2 = q1;
    q1 = q0;
    energy += static_cast<double>(s[i]) * s[i];
  }
  const double power = q1 * q1 + q2 * q2 - coeff * q1 * q2;
  const double n = static_cast<double>(end - start);
  return energy > 0 ? 2 * power / (n * energy) : 0;
}

struct ToneRun {
  double hz = 0;  // the candidate it matched
  std::int64_t start = 0, end = 0;
};

// Splits the sounding stretches of `s` into runs of one pitch each, every half-wave
// matched to the nearest of `candidates` (a lone odd half-wave, where one tone meets the
// next, goes with the tone after it). A boundary is off by at most one half-wave.
inline std::vector<ToneRun> ToneRuns(const std::vector<int>& s,
                                     const std::vector<double>& candidates) {
  std::vector<ToneRun> out;
  for (const Stretch& st : SoundingStretches(s)) {
    const auto c = Crossings(s, st.start, st.end);
    std::vector<double> match;
    for (std::size_t k = 1; k < c.size(); ++k) {
      const double hz = kRate / (2.0 * static_cast<double>(c[k] - c[k - 1]));
      double best = candidates.front();
      for (double cand : candidates) {
        if (std::abs(std::log(hz / cand)) < std::abs(std::log(hz / best))) best = cand;
      }
      match.push_back(best);
    }
    for (std::size_t k = 1; k + 1 < match.size(); ++k) {
      if (match[k] != match[k - 1] && match[k] != match[k + 1]) match[k] = match[k + 1];
    }
    std::int64_t runStart = st.start;
    for (std::size_t k = 1; k < match.size(); ++k) {
      if (match[k] != match[k - 1]) {
        out.push_back({match[k - 1], runStart, c[k]});
        runStart = c[k];
      }
    }
    if (!match.empty()) out.push_back({match.back(), runStart, st.end});
  }
  return out;
}

}  // namespace sound_test
