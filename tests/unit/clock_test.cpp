// The clock (seconds since midnight in 1/18.2 s or 0.1 s steps, back to 0 at midnight)
// and the random numbers.
#include <cmath>
#include <optional>
#include <set>

#include "runtime_fixture.h"

namespace rt::testing {
namespace {

TEST(Clock, ReadTimerInItsGrainsFromTheStartTimeOfDay) {
  const struct Case {
    double startOfDay;
    double elapsed;
    std::optional<double> accuracy;
    double expected;  // before the clock's rounding to a single
  } cases[] = {
      // 1/18.2 s steps
      {0, 0.0, {}, 0},
      {0, 0.054, {}, 0},                      // the first tick is at 0.0549...
      {0, 0.055, {}, 1 / 18.2},
      {0, 1.0, {}, 18 / 18.2},                // 18.2 ticks: the 19th is not yet there
      {0, 10.0, {}, 182 / 18.2},              // exactly on a tick
      {43200, 0.5, {}, 786249 / 18.2},        // noon plus 9.1 ticks
      // 0.1 s steps
      {0, 0.3, 0.1, 0.3},                     // not 0.2 through 0.3 / 0.1 = 2.999...
      {0, 0.7, 0.1, 0.7},
      {0, 0.79, 0.1, 0.7},
      {43200, 12.34, 0.1, 43212.3},
      // the start of day is taken on a whole second; elapsed time adds to it
      {3600, 59.99, 0.1, 3659.9},
      // midnight: back to 0
      {86399.5, 0.4, 0.1, 86399.9},
      {86399.5, 0.49, {}, 1572479 / 18.2},    // the last tick of the day
      {86399.5, 0.5, 0.1, 0},
      {86399.5, 0.5, {}, 0},
      {86399.5, 0.65, 0.1, 0.1},
      {86399.5, 0.6, {}, 1 / 18.2},
  };
  for (const Case& c : cases) {
    HeadlessHost::Options options;
    options.startTimeOfDay = c.startOfDay;
    HeadlessHost host(options);
    Runtime runtime(host);
    host.Sleep(c.elapsed);
    const double value = runtime.ReadTimer(c.accuracy);
    EXPECT_EQ(value, static_cast<double>(static_cast<float>(c.expected)))
        << "start " << c.startOfDay << " elapsed " << c.elapsed << " accuracy "
        << c.accuracy.value_or(0);
  }
}

TEST(Clock, TheClockNeverReachesADayAndNeverGoesBackExceptAtMidnight) {
  HeadlessHost::Options options;
  options.startTimeOfDay = 86390;
  HeadlessHost host(options);
  Runtime runtime(host);
  double previous = runtime.ReadTimer();
  int wraps = 0;
  for (int i = 0; i < 2000; ++i) {
    host.Sleep(0.01);
    const double now = runtime.ReadTimer();
    ASSERT_LT(now, 86400.0);
    if (now < previous) {
      ++wraps;
      EXPECT_LT(now, 0.06);
    }
    previous = now;
  }
  EXPECT_EQ(wraps, 1);
}

TEST(Clock, AnAccuracyOfZeroOrLessIsAnIllegalFunctionCall) {
  HeadlessHost host;
  Runtime runtime(host);
  try {
    runtime.ReadTimer(0.0);
    FAIL() << "no error";
  } catch (const ErrorRaised& e) {
    EXPECT_EQ(e.number, kIllegalFunctionCall);
  }
}

TEST(Random, TheSameSeedGivesTheSameNumbersInZeroToOne) {
  HeadlessHost host;
  Runtime a(host), b(host);
  a.SeedRandom(43200.5);
  b.SeedRandom(43200.5);
  double sum = 0;
  constexpr int kDraws = 200000;
  for (int i = 0; i < kDraws; ++i) {
    const float x = a.NextRandom();
    ASSERT_EQ(x, b.NextRandom()) << i;
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
    sum += x;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
}

TEST(Random, DifferentSeedsGiveDifferentSequencesAndTheValuesSpreadOverTenths) {
  HeadlessHost host;
  Runtime runtime(host);
  std::set<float> firsts;
  for (double seed : {0.0, 1.0, 2.0, 43200.0, 43200.0549, -1.0}) {
    runtime.SeedRandom(seed);
    firsts.insert(runtime.NextRandom());
  }
  EXPECT_EQ(firsts.size(), 6u);

  int tenths[10] = {};
  runtime.SeedRandom(7);
  for (int i = 0; i < 10000; ++i) ++tenths[static_cast<int>(runtime.NextRandom() * 10)];
  for (int t = 0; t < 10; ++t) EXPECT_NEAR(tenths[t], 1000, 150) << t;
}

}  // namespace
}  // namespace rt::testing
