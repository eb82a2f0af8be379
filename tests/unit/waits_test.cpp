// The waits: the frame-rate grid, the per-step check inside every wait, and how a stop
// request ends each of them.
#include <algorithm>
#include <functional>
#include <vector>

#include "runtime_fixture.h"

namespace rt::testing {
namespace {

// A headless host that remembers the longest single sleep.
class SliceRecordingHost : public HeadlessHost {
 public:
  // Passes the call on after recording it, so the headless clock still advances.
  void Sleep(double seconds) override {
    longestSlice = std::max(longestSlice, seconds);
    HeadlessHost::Sleep(seconds);
  }
  double longestSlice = 0;
};

// A rate of 50 gives a 20 ms grid. With 52 ms of work after 1.02, the call is 32 ms late at 1.072,
// so it returns at once and the grid stays; the pass due at 1.06 also returns at once. With 53 ms
// the grid restarts at 1.073, so the next passes are 1.093 and 1.113.
TEST(LimitFrameRate, PassesKeepAFixedGridAndRestartWhenMoreThan32MsLate) {
  const struct Case {
    const char* name;
    std::vector<double> workBefore;  // seconds of work before each call
    std::vector<double> returnsAt;   // when each call returns (the first call at 1.0)
  } cases[] = {
      {"no work: one pass every 20 ms", {0, 0, 0, 0}, {1.00, 1.02, 1.04, 1.06}},
      {"work shorter than a pass stays on the grid", {0, 0.005, 0.013, 0.0199},
       {1.00, 1.02, 1.04, 1.06}},
      {"a pass 10 ms late goes at once, the grid stays", {0, 0, 0, 0.030, 0},
       {1.00, 1.02, 1.04, 1.07, 1.08}},
      {"exactly 32 ms late still keeps the grid and catches up", {0, 0, 0.052, 0, 0},
       {1.00, 1.02, 1.072, 1.072, 1.08}},
      {"more than 32 ms late restarts the grid from now", {0, 0, 0.053, 0, 0},
       {1.00, 1.02, 1.073, 1.093, 1.113}},
      {"after a long break the first pass goes at once", {0, 5.0, 0},
       {1.00, 6.00, 6.02}},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    Runtime runtime(host);
    // The first call comes at 1.0 instead of time zero.
    host.Sleep(1.0);
    for (std::size_t i = 0; i < c.workBefore.size(); ++i) {
      host.Sleep(c.workBefore[i]);
      runtime.LimitFrameRate(50);
      EXPECT_NEAR(host.Now(), c.returnsAt[i], 1e-9) << c.name << ", pass " << i;
    }
  }
}

TEST(LimitFrameRate, ANewRateStartsItsOwnGrid) {
  HeadlessHost host;
  Runtime runtime(host);
  runtime.LimitFrameRate(50);
  runtime.LimitFrameRate(50);
  EXPECT_NEAR(host.Now(), 0.02, 1e-9);
  // Changing the rate returns at once and starts a new grid; a rate of 0 never waits.
  runtime.LimitFrameRate(10);  // at once, then every 100 ms
  EXPECT_NEAR(host.Now(), 0.02, 1e-9);
  runtime.LimitFrameRate(10);
  EXPECT_NEAR(host.Now(), 0.12, 1e-9);
  runtime.LimitFrameRate(0);  // no limit
  EXPECT_NEAR(host.Now(), 0.12, 1e-9);
}

TEST(DelaySeconds, WaitsExactlyThatLong) {
  HeadlessHost host;
  Runtime runtime(host);
  // A negative delay waits no time.
  for (double d : {0.0, 0.005, 0.5, 0.03, -1.0}) {
    const double before = host.Now();
    runtime.DelaySeconds(d);
    EXPECT_NEAR(host.Now() - before, std::max(d, 0.0), 1e-9) << d;
  }
}

struct WaitCase {
  const char* name;
  std::function<void(Runtime&)> wait;
  double checkInterval;  // the longest slice the wait may sleep without a check
};

const WaitCase kWaits[] = {
    {"DelaySeconds", [](Runtime& r) { r.DelaySeconds(3); }, 0.010},
    {"LimitFrameRate", [](Runtime& r) { for (int i = 0; i < 100; ++i) r.LimitFrameRate(50); },
     0.010},
    {"SleepUntilKey", [](Runtime& r) { r.SleepUntilKey(); }, 0.010},
    {"SleepUntilKey 4 s", [](Runtime& r) { r.SleepUntilKey(4.0); }, 0.010},
    {"InputLine", [](Runtime& r) { r.InputLine(); }, 0.010},
    {"PresentFrame hand-over", [](Runtime& r) { for (;;) { r.EnableAutoPresent(); r.PresentFrame(); } },
     0.010},
    {"EndProgram", [](Runtime& r) { r.EndProgram(); }, 0.100},
};

// A stop is requested at 0.5. Each wait must throw ProgramEnded, never sleep longer than its check
// interval without a check, and end within one interval after the request.
TEST(Waits, EveryWaitChecksOftenEnoughAndEndsOnAStopRequest) {
  for (const WaitCase& c : kWaits) {
    SliceRecordingHost host;
    Runtime runtime(host);
    AddScreen(runtime, 320, 720);
    host.RequestStopAt(0.5);
    EXPECT_THROW(c.wait(runtime), ProgramEnded) << c.name;
    EXPECT_LE(host.longestSlice, c.checkInterval + 1e-9) << c.name;
    EXPECT_GE(host.Now(), 0.5) << c.name;
    EXPECT_LE(host.Now(), 0.5 + c.checkInterval + 1e-9) << c.name;
  }
}

// The pause holds the delay from 0.2 until the key at 2.0. By then the delay's end at 1.0 has
// passed, so it returns within about one 10 ms slice.
TEST(Waits, APauseInsideAWaitHoldsItAndTheWaitThenGoesOn) {
  HeadlessHost host;
  Runtime runtime(host);
  host.RequestPauseAt(0.2);
  host.PressKeyAt(2.0, "x");  // ends the pause, discarded
  runtime.DelaySeconds(1.0);
  EXPECT_NEAR(host.Now(), 2.0, 0.0101);
  // The key that ended the pause is not left for ReadKey.
  EXPECT_EQ(runtime.ReadKey(), "");
}

}  // namespace
}  // namespace rt::testing
