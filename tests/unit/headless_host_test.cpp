// The headless host: exact virtual time, scripted input delivered when its time comes,
// sound pulled block by block, frames captured, and step-by-step driving on a worker
// thread that takes strict turns with the test.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/stepped_run.h"
#include "runtime_fixture.h"

namespace rt::testing {
namespace {

using HeadlessHostTest = RuntimeTest;

// Virtual time moves only inside Sleep. Summing 0.01 a hundred times in plain doubles does not
// give exactly 1.0, so this exact equality needs the host to add up time without rounding drift.
TEST_F(HeadlessHostTest, VirtualTimeMovesOnlyInSleepAndAddsUpExactly) {
  EXPECT_EQ(host.Now(), 0.0);
  EXPECT_EQ(host.ElapsedSeconds(), 0.0);
  for (int i = 0; i < 100; ++i) host.Sleep(0.01);
  EXPECT_EQ(host.Now(), 1.0);
  // A negative Sleep is ignored; time never goes back.
  host.Sleep(-5);
  EXPECT_EQ(host.Now(), 1.0);
  // The clock of day starts at a fixed 12 * 3600 seconds, so runs do not depend on the real time.
  EXPECT_EQ(host.StartTimeOfDay(), 12 * 3600.0);
}

// Events are scheduled out of time order. Each Sleep delivers every event whose time it reaches,
// in time order, and events of equal time in script order ("b" before "c").
TEST_F(HeadlessHostTest, ScriptedInputArrivesWhenASleepReachesItsTimeInScriptOrder) {
  host.PressKeyAt(0.5, "b");
  host.PressKeyAt(0.5, "c");
  host.PressKeyAt(0.2, "a");
  host.PressKeyWithoutCodeAt(0.7);
  host.RequestPauseAt(0.9);
  host.RequestStopAt(1.1);
  InputEvents& input = rt().input();

  host.Sleep(0.19);
  EXPECT_EQ(input.keys.Waiting(), 0);
  // 0.19 + 0.01 lands exactly on 0.2, and an event exactly at the end of a Sleep is delivered by
  // that Sleep.
  host.Sleep(0.01);  // reaches 0.2 exactly
  EXPECT_EQ(input.keys.Waiting(), 1);
  // Now at 0.55, past both keys scheduled at 0.5.
  host.Sleep(0.35);  // passes 0.5
  EXPECT_EQ(input.keys.Pop(), "a");
  EXPECT_EQ(input.keys.Pop(), "b");
  EXPECT_EQ(input.keys.Pop(), "c");
  EXPECT_EQ(input.pressCount.load(), 3u);
  // At 0.75 the press without a code at 0.7 has raised pressCount to 4 but put nothing in the
  // queue.
  host.Sleep(0.2);
  EXPECT_EQ(input.pressCount.load(), 4u);
  EXPECT_EQ(input.keys.Waiting(), 0);
  // 0.95 passes the pause at 0.9; the next Sleep, to 1.15, passes the stop at 1.1.
  host.Sleep(0.2);
  EXPECT_TRUE(input.pauseRequested);
  EXPECT_FALSE(input.stopRequested);
  host.Sleep(0.2);
  EXPECT_TRUE(input.stopRequested);

  host.PressKeyAt(0.0, "late");  // a time already passed: the next Sleep delivers it
  // A zero Sleep still delivers events already due.
  host.Sleep(0);
  EXPECT_FALSE(input.pauseRequested);  // that key ended the pause and went nowhere
  EXPECT_EQ(input.keys.Waiting(), 0);
}

// From 1.0, one key every 0.1 s: 'a' at 1.0, 'b' at 1.1, '\r' at 1.2. At 1.15 two are waiting, and
// the Sleep to 1.2 delivers the third.
TEST_F(HeadlessHostTest, TypeTextSchedulesOneKeyPerByte) {
  host.TypeTextAt(1.0, "ab\r", 0.1);
  host.Sleep(1.15);
  EXPECT_EQ(rt().input().keys.Waiting(), 2);
  host.Sleep(0.05);
  EXPECT_EQ(rt().ReadKey(), "a");
  EXPECT_EQ(rt().ReadKey(), "b");
  EXPECT_EQ(rt().ReadKey(), "\r");
}

// A block is 4096 frames at 44100 Hz, and kBlockSamples counts two samples per frame. Block k is
// pulled by the Sleep that reaches k * kBlockSeconds, so nothing is pulled until time first moves.
TEST_F(HeadlessHostTest, SoundIsPulledInWholeBlocksAsTheirStartTimesAreReached) {
  constexpr double kBlockSeconds = 4096.0 / 44100.0;
  constexpr std::size_t kBlockSamples = 2 * 4096;
  EXPECT_EQ(host.CapturedSound().size(), 0u);
  host.Sleep(0.001);  // block 0 starts at 0
  EXPECT_EQ(host.CapturedSound().size(), kBlockSamples);
  // Now 0.001 short of one block length: still only block 0.
  host.Sleep(kBlockSeconds - 0.002);
  EXPECT_EQ(host.CapturedSound().size(), kBlockSamples);
  host.Sleep(0.001);  // reaches the start of block 1
  EXPECT_EQ(host.CapturedSound().size(), 2 * kBlockSamples);
  // Time goes from the start of block 1 to the start of block 11, which gives blocks 0 to 11,
  // twelve in all.
  host.Sleep(10 * kBlockSeconds);
  EXPECT_EQ(host.CapturedSound().size(), 12 * kBlockSamples);
}

TEST_F(HeadlessHostTest, ASoundQueuedAtATimeIsNeverCapturedBeforeIt) {
  // 4096 / 44100 is about 0.09288, so 0.0929 falls just after the start of block 1.
  for (double at : {0.0, 0.05, 0.5, 0.0929}) {
    // A fresh host and runtime each round, so the capture starts empty at time 0.
    HeadlessHost soundHost;
    Runtime runtime(soundHost);
    soundHost.Sleep(at);
    runtime.PlayTone(440, 2);
    // Letting half a second pass makes the host pull the blocks that hold the tone.
    runtime.DelaySeconds(0.5);
    const std::vector<std::int16_t>& samples = soundHost.CapturedSound();
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0) ++first;
    ASSERT_LT(first, samples.size()) << at;
    // first / 2 turns the sample index into a frame index. The tone may start no earlier than its
    // queue time, less one frame for rounding, and within one block of lead-in after it.
    EXPECT_GE(static_cast<double>(first / 2), at * 44100 - 1) << at;
    EXPECT_LT(static_cast<double>(first / 2), at * 44100 + 4096 + 1) << at;  // the lead-in
  }
}

TEST(HeadlessHost, WithoutSoundCaptureTheStreamIsStillPulledButNotKept) {
  HeadlessHost::Options options;
  options.captureSound = false;
  HeadlessHost host(options);
  Runtime runtime(host);
  host.Sleep(1.0);
  EXPECT_TRUE(host.CapturedSound().empty());
}

// keepAllFrames is set, but with captureFrames off no pixels are stored, neither for the last
// frame nor in the list; only count and times remain.
TEST(HeadlessHost, WithoutFrameCaptureOnlyTheNumberAndTimesOfFramesAreKept) {
  HeadlessHost::Options options;
  options.captureFrames = false;
  options.keepAllFrames = true;
  HeadlessHost host(options);
  Runtime runtime(host);
  KeepScreenChanging(host, AddScreen(runtime, 16, 16, 0xFF000000u));
  runtime.DelaySeconds(0.5);
  runtime.PresentFrame();
  // At least 15 frames in half a second shows the frames came from presentation during the delay,
  // not only from the explicit PresentFrame.
  EXPECT_GE(host.FrameCount(), 15);
  EXPECT_EQ(host.FrameTimes().size(), static_cast<std::size_t>(host.FrameCount()));
  EXPECT_TRUE(host.LastFrame().pixels().empty());
  EXPECT_TRUE(host.Frames().empty());
}

// A small program with a bit of everything: automatic frames, explicit frames, keys.
void SmallProgram(Runtime& r, std::vector<std::string>& keys) {
  // The 32 x 32 screen has 1024 pixels; pass % 1024 stays in range, and each pass writes a
  // different colour so successive frames differ.
  Image& screen = AddScreen(r, 32, 32);
  for (int pass = 0; pass < 60; ++pass) {
    // Paces the passes 20 ms apart, so the 60 passes span about 1.2 s. That covers the keys typed
    // from 0.1 every 0.13 s; the last, 'f', comes at 0.75.
    r.LimitFrameRate(50);
    const std::string key = r.ReadKey();
    if (!key.empty()) keys.push_back(key);
    screen.MutablePixels()[static_cast<std::size_t>(pass % 1024)] = 0xFF000000u | static_cast<Color>(pass);
    // Explicit frames come at pass 30 and then at passes 35, 42, 49 and 56.
    if (pass == 30) r.PresentFrame();
    if (pass > 30 && pass % 7 == 0) r.PresentFrame();
  }
}

TEST(HeadlessHost, TheSameScriptGivesTheSameFramesAndKeysEveryRun) {
  struct Result {
    std::vector<std::vector<Color>> frames;
    std::vector<double> times;
    std::vector<std::string> keys;
  };
  auto run = [] {
    HeadlessHost::Options options;
    options.keepAllFrames = true;
    HeadlessHost host(options);
    Runtime runtime(host);
    host.TypeTextAt(0.1, "abcdef", 0.13);
    Result result;
    SmallProgram(runtime, result.keys);
    // Copies the pixels out, because host and its frames end with the lambda.
    for (const Image& frame : host.Frames()) result.frames.push_back(frame.pixels());
    result.times = host.FrameTimes();
    EXPECT_EQ(static_cast<int>(host.Frames().size()), host.FrameCount());
    EXPECT_EQ(host.LastFrame().pixels(), host.Frames().back().pixels());
    return result;
  };
  // Two independent runs of the same script must match in frames, frame times and keys.
  const Result first = run(), second = run();
  EXPECT_GT(first.frames.size(), 10u);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.times, second.times);
  EXPECT_EQ(first.keys, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(first.keys, second.keys);
}

// ---- Step-by-step driving

// The shape of a scenario test: a "game" that collects typed keys until "q".
struct KeyCollector {
  explicit KeyCollector(Runtime& r) : runtime(r) {}
  // Each pass waits for its slot at 50 a second and reads at most one key, an empty string when
  // none is waiting. "q" ends the loop without being added or counted.
  void Run() {
    for (;;) {
      runtime.LimitFrameRate(50);
      const std::string key = runtime.ReadKey();
      if (key == "q") return;
      typed += key;
      ++passes;
    }
  }
  Runtime& runtime;
  std::string typed;
  int passes = 0;
};

TEST(SteppedRun, ATestAdvancesTimePressesKeysAndWaitsForConditions) {
  HeadlessHost host;
  Runtime runtime(host);
  KeyCollector game(runtime);
  // The body runs on a worker thread, and the constructor returns once the worker parks in its
  // first Sleep; after that, test and worker take turns.
  SteppedRun run(host, [&] { game.Run(); });  // parked in the first Sleep

  EXPECT_EQ(host.Now(), 0.0);
  ASSERT_TRUE(run.AdvanceTo(1.0));
  EXPECT_EQ(host.Now(), 1.0);
  EXPECT_EQ(game.passes, 51);  // passes at 0, 0.02, ... 1.0

  host.PressKeyAt(host.Now(), "h");  // delivered by the Sleep the game is parked in
  host.PressKeyAt(host.Now() + 0.5, "i");
  // RunUntil lets the body run until the condition holds. "i" at 1.5 is read by the next 20 ms
  // pass, hence the tolerance of one pass.
  ASSERT_TRUE(run.RunUntil([&] { return game.typed == "hi"; }));
  EXPECT_NEAR(host.Now(), 1.5, 0.0201);

  // With a limit of 2.0 seconds and a condition that never holds, RunUntil gives up and returns
  // false after time moves from 1.5 to 3.5.
  EXPECT_FALSE(run.RunUntil([&] { return game.typed == "never"; }, 2.0));
  EXPECT_NEAR(host.Now(), 3.5, 0.0101);
  EXPECT_FALSE(run.Finished());

  const double before = host.Now();
  // NextSleep lets the body run through a single Sleep, which here moves time on by no more than
  // about 10 ms.
  ASSERT_TRUE(run.NextSleep());
  EXPECT_GT(host.Now(), before);
  EXPECT_LE(host.Now(), before + 0.0101);

  host.PressKeyAt(host.Now() + 0.1, "q");
  // RunToEnd lets "q" arrive and the body return. Once finished, AdvanceBy returns false, and "q"
  // was never added to typed.
  EXPECT_TRUE(run.RunToEnd());
  EXPECT_TRUE(run.Finished());
  EXPECT_FALSE(run.AdvanceBy(1.0));
  EXPECT_EQ(game.typed, "hi");
}

TEST(SteppedRun, TheTestMayLetTimePassItselfWhileTheGameIsParked) {
  HeadlessHost host;
  Runtime runtime(host);
  KeyCollector game(runtime);
  SteppedRun run(host, [&] { game.Run(); });
  ASSERT_TRUE(run.AdvanceTo(0.5));
  host.PressKeyAt(0.7, "k");
  // While the worker is parked, the test thread may call Sleep itself. That moves time and
  // delivers the key at 0.7 without the game running, so the key waits in the queue until RunUntil
  // resumes the game.
  host.Sleep(0.5);  // on the test thread: no parking, the key arrives
  EXPECT_EQ(host.Now(), 1.0);
  EXPECT_EQ(runtime.input().keys.Waiting(), 1);
  ASSERT_TRUE(run.RunUntil([&] { return game.typed == "k"; }));
  EXPECT_LE(host.Now(), 1.0 + 0.0201);
}

TEST(SteppedRun, ARunEndedByTheProgramStopsAtItsEnd) {
  HeadlessHost host;
  Runtime runtime(host);
  bool ended = false;
  SteppedRun run(host, [&] {
    try {
      runtime.SleepUntilKey();
    } catch (const ProgramEnded&) {
      ended = true;
    }
  });
  // SleepUntilKey throws ProgramEnded when the stop arrives at 2.0. The body catches it and
  // returns, so the run is finished at exactly that time.
  host.RequestStopAt(2.0);
  EXPECT_TRUE(run.RunUntil([&] { return ended; }));
  EXPECT_TRUE(run.Finished());
  EXPECT_NEAR(host.Now(), 2.0, 1e-9);
}

// Destroying a SteppedRun whose body still loops unwinds the body's stack, which runs the Guard
// destructor, and gives the host back to the test thread.
TEST(SteppedRun, LeavingTheTestEndsARunStillGoingAndUnwindsIt) {
  HeadlessHost host;
  Runtime runtime(host);
  bool unwound = false;
  {
    SteppedRun run(host, [&] {
      struct Guard {
        bool& flag;
        ~Guard() { flag = true; }
      } guard{unwound};
      for (;;) runtime.DelaySeconds(1);
    });
    ASSERT_TRUE(run.AdvanceTo(10));
  }
  EXPECT_TRUE(unwound);
  host.Sleep(0.1);  // the host works on its own again
}

TEST(SteppedRun, AnExceptionFromTheBodyReachesTheTest) {
  HeadlessHost host;
  Runtime runtime(host);
  SteppedRun run(host, [&] {
    runtime.DelaySeconds(0.5);
    throw std::runtime_error("boom");
  });
  // The body's exception is rethrown on the test thread by the call that was driving it, and the
  // run then counts as finished.
  EXPECT_THROW(run.AdvanceTo(1.0), std::runtime_error);
  EXPECT_TRUE(run.Finished());

  // A body that throws before its first Sleep throws from the constructor; one that returns at
  // once is finished as soon as it is constructed.
  EXPECT_THROW(SteppedRun(host, [] { throw std::logic_error("at once"); }), std::logic_error);
  SteppedRun quick(host, [] {});
  EXPECT_TRUE(quick.Finished());
}

TEST(SteppedRun, StepwiseRunsAreAsDeterministicAsDirectOnes) {
  auto frameTimes = [](bool stepwise) {
    HeadlessHost host;
    Runtime runtime(host);
    host.TypeTextAt(0.1, "abcdef", 0.13);
    std::vector<std::string> keys;
    if (stepwise) {
      SteppedRun run(host, [&] { SmallProgram(runtime, keys); });
      // Drives SmallProgram in 50 ms steps until AdvanceTo returns false because the body has
      // returned; the frame times must equal those of a direct call.
      for (double t = 0.05; run.AdvanceTo(t); t += 0.05) {
      }
    } else {
      SmallProgram(runtime, keys);
    }
    EXPECT_EQ(keys.size(), 6u);
    return host.FrameTimes();
  };
  EXPECT_EQ(frameTimes(true), frameTimes(false));
}

}  // namespace
}  // namespace rt::testing
