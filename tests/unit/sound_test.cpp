// The tone generator, the sample queue and the sound effects the game plays, heard on the
// stream pulled from the queue.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/headless/headless_host.h"
#include "platform/runtime.h"
#include "tests/unit/sound_analysis.h"

namespace {

using sound_test::Channel;
using sound_test::ErrorOf;
using sound_test::SoundFixture;
using sound_test::FrequencyHz;
using sound_test::kRate;
using sound_test::SoundingStretches;
using sound_test::ToneRuns;

// Frames per block, the unit the hosts pull in and the boundary on which sound that follows
// silence is placed.
constexpr int kBlock = rt::SoundQueue::kBlockFrames;
// Seconds in one tone tick: PlayTone(hz, 1) sounds for this long, about 2423 frames at 44100 Hz.
constexpr double kTick = 1 / 18.2;

// Pulls `seconds` of stream in blocks, as the hosts do.
std::vector<std::int16_t> PullSeconds(rt::SoundQueue& q, double seconds, int block = kBlock) {
  // Rounds up to a whole number of blocks, so the result can be longer than `seconds`; the vector
  // holds two samples per frame because the stream is interleaved stereo.
  const auto frames = static_cast<std::size_t>(std::ceil(seconds * kRate / block)) * block;
  std::vector<std::int16_t> out(frames * 2);
  // Each Pull fills `block` frames starting at frame `at`, which is sample `at * 2`.
  for (std::size_t at = 0; at < frames; at += block) q.Pull(out.data() + at * 2, block);
  return out;
}



using ToneGenerator = SoundFixture;

// A fresh queue sits on a block boundary, so the tone starts at frame 0 and lasts one tick to
// within a frame; a Goertzel share above 0.7 allows for a square wave's fundamental, which carries
// about 0.81.
TEST_F(ToneGenerator, OneTickClickAt196Hz) {
  r.PlayTone(196, 1);
  const auto left = Channel(PullSeconds(q, 0.2));
  const auto st = SoundingStretches(left);
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].start, 0);  // queued on a block boundary: no lead-in
  EXPECT_NEAR(st[0].Seconds(), kTick, 1.0 / kRate);
  EXPECT_NEAR(FrequencyHz(left, st[0].start, st[0].end), 196, 196 * 0.01);
  EXPECT_GT(sound_test::GoertzelShare(left, st[0].start, st[0].end, 196), 0.7);
}

// Counting samples at exactly full amplitude tells a square from a sine: two ticks are about 4846
// frames, and at least 95% of them, over 4603, must sit at the peak.
TEST_F(ToneGenerator, SquareWaveAtFixedAmplitudeOnBothChannels) {
  r.PlayTone(440, 2);
  const auto stream = PullSeconds(q, 0.2);
  const auto left = Channel(stream), right = Channel(stream, 1);
  EXPECT_EQ(left, right);
  int peak = 0, full = 0;
  for (int v : left) {
    peak = std::max(peak, std::abs(v));
    full += std::abs(v) == rt::kToneAmplitude;
  }
  EXPECT_EQ(peak, rt::kToneAmplitude);
  EXPECT_LT(rt::kToneAmplitude, std::numeric_limits<std::int16_t>::max() / 2);
  EXPECT_GT(full, static_cast<int>(2 * kTick * kRate * 0.95));  // a square, not a sine
  EXPECT_GT(left[1], 0);  // starts rising from phase 0
}

// Ten one-tick tones from 1000 Hz down to 100 Hz, queued back to back with no wait between the
// calls.
TEST_F(ToneGenerator, FreezeSweepPlaysTenFallingTonesBackToBack) {
  std::vector<double> sweep;
  for (int hz = 1000; hz >= 100; hz -= 100) {
    sweep.push_back(hz);
    r.PlayTone(hz, 1);
  }
  EXPECT_NEAR(q.QueuedSeconds(), 10 * kTick, 1.0 / kRate);
  const auto left = Channel(PullSeconds(q, 1));
  // A minimum gap of 2 * kRampFrames + 1 joins the quiet samples of the ramps at each seam, so a
  // single stretch means no real silence between tones.
  ASSERT_EQ(SoundingStretches(left, 0, 2 * rt::kRampFrames + 1).size(), 1u)
      << "no gap between the tones";
  const auto runs = ToneRuns(left, sweep);
  ASSERT_EQ(runs.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(runs[k].hz, sweep[k]);
    const double start = k * kTick * kRate;
    // ToneRuns can place a boundary up to one half-wave off on either side, so the tolerance is a
    // half-wave of this tone plus one of the previous tone; for k = 1 that is 44100 / 1800 + 44100
    // / 2000, about 46.6 frames, and the first run must start within one frame.
    const double halfWaves = k == 0 ? 1 : kRate / (2 * sweep[k]) + kRate / (2 * sweep[k - 1]);
    EXPECT_NEAR(runs[k].start, start, halfWaves);
    EXPECT_NEAR(FrequencyHz(left, runs[k].start, runs[k].end), sweep[k], sweep[k] * 0.02);
  }
  // Ten ticks come to about 24231 frames, and the last run must end within one frame of that.
  EXPECT_NEAR(runs.back().end, 10 * kTick * kRate, 1);
}

// Runs of 2, 2 and 4 ticks end at 2, 4 and 8 ticks; each boundary may be off by one period of its
// note, for 784 Hz about 1.3 ms.
TEST_F(ToneGenerator, CatchFanfareTwoTwoFourTicks) {
  const std::vector<double> notes = {349, 523, 784};
  r.PlayTone(349, 2);
  r.PlayTone(523, 2);
  r.PlayTone(784, 4);
  const auto left = Channel(PullSeconds(q, 1));
  const auto runs = ToneRuns(left, notes);
  ASSERT_EQ(runs.size(), 3u);
  const double ends[] = {2 * kTick, 4 * kTick, 8 * kTick};
  double start = 0;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(runs[k].hz, notes[k]);
    EXPECT_NEAR(runs[k].start / kRate, start, 1 / notes[k]);
    EXPECT_NEAR(runs[k].end / kRate, ends[k], 1 / notes[k]);
    EXPECT_NEAR(FrequencyHz(left, runs[k].start, runs[k].end), notes[k], notes[k] * 0.01);
    start = ends[k];
  }
}

// The seam between the tones falls at frame round(2423.08) = 2423; the frame before it and the
// frame at it must both stay under a tenth of full amplitude, so the second tone does not start
// with a jump.
TEST_F(ToneGenerator, ToneMeetsNextToneWithoutAJump) {
  r.PlayTone(131, 1);
  r.PlayTone(175, 1);
  const auto left = Channel(PullSeconds(q, 0.2));
  const auto seam = static_cast<std::size_t>(std::llround(kTick * kRate));
  for (std::size_t i = seam - 1; i <= seam; ++i) {
    EXPECT_LT(std::abs(left[i]), rt::kToneAmplitude / 10) << i;
  }
}

// Two runtimes queue the same tones, and one is pulled in 700-frame pieces that do not line up
// with blocks; the stream must not depend on how the host pulls it.
TEST_F(ToneGenerator, StreamIsTheSameHoweverItIsPulled) {
  r.PlayTone(1000, 3);
  r.PlayTone(131, 2);
  rt::HeadlessHost otherHost;
  rt::Runtime other{otherHost};
  other.PlayTone(1000, 3);
  other.PlayTone(131, 2);
  auto inBlocks = PullSeconds(q, 0.5);
  auto inOddPieces = PullSeconds(other.sound(), 0.5, 700);
  // Each pull rounds up to its own piece size, so the lengths differ and the odd-piece stream is
  // cut or padded to the block stream's length before comparing.
  inOddPieces.resize(inBlocks.size());
  EXPECT_EQ(inBlocks, inOddPieces);
}

// A frequency of 0 queues silence for its ticks, so the 220 Hz tone is heard from 2 ticks on,
// frame 4846 give or take one.
TEST_F(ToneGenerator, RestIsSilenceThatDelaysTheNextTone) {
  r.PlayTone(0, 2);
  r.PlayTone(220, 1);
  const auto left = Channel(PullSeconds(q, 0.3));
  const auto st = SoundingStretches(left);
  ASSERT_EQ(st.size(), 1u);
  EXPECT_NEAR(st[0].start, 2 * kTick * kRate, 1);
  EXPECT_NEAR(FrequencyHz(left, st[0].start, st[0].end), 220, 2);
}

// Zero ticks is accepted and queues nothing at all, without raising an error.
TEST_F(ToneGenerator, LengthZeroQueuesNothing) {
  r.PlayTone(440, 0);
  EXPECT_EQ(q.QueuedSeconds(), 0);
  EXPECT_TRUE(q.Pending().empty());
  EXPECT_EQ(r.PendingError(), 0);
}

// Frequencies of 0 or from 37 to 32767 are accepted, and ticks from 0 to 65535, fractions
// included; NaN and infinity are refused, and 32767.5 shows the upper limit is checked on the
// exact value, not on a truncated one.
TEST(ToneRules, AcceptedRanges) {
  const struct {
    double hz, ticks;
    bool ok;
  } cases[] = {
      {0, 1, true},       {37, 1, true},     {32767, 1, true},   {440, 0, true},
      {440, 65535, true}, {440, 0.5, true},  {36.9, 1, false},   {1, 1, false},
      {32767.5, 1, false}, {-440, 1, false}, {440, -0.1, false}, {440, 65535.5, false},
      {std::nan(""), 1, false}, {440, std::nan(""), false},
      {std::numeric_limits<double>::infinity(), 1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::ToneArgumentsValid(c.hz, c.ticks), c.ok) << c.hz << " " << c.ticks;
}

TEST(ToneRules, ShortTonesReturnAtOnce) {
  // floor(0.95 x milliseconds) <= 250: up to about 264 ms, 4.8 ticks.
  const struct {
    double ticks;
    bool atOnce;
  } cases[] = {{0, true}, {1, true}, {4, true}, {4.8, true}, {4.81, false}, {5, false},
               {18.2, false}, {65535, false}};
  // Using the rule above, 4.8 ticks is 263.7 ms, and 0.95 of that floors to 250, so the call
  // returns at once; 4.81 ticks is 264.3 ms, which floors to 251, so the caller waits.
  for (const auto& c : cases) EXPECT_EQ(rt::ToneReturnsAtOnce(c.ticks), c.atOnce) << c.ticks;
}

// Each case runs on its own runtime, so an error left pending by one case cannot stop the next
// from being tried.
TEST_F(ToneGenerator, BadArgumentsRaiseError5AndPlayNothing) {
  const struct {
    double hz, ticks;
  } cases[] = {{36, 1}, {32768, 1}, {-1, 1}, {440, -1}, {440, 65536}, {std::nan(""), 1}};
  for (const auto& c : cases) {
    rt::HeadlessHost h;
    rt::Runtime fresh{h};
    EXPECT_EQ(ErrorOf(fresh, [&] { fresh.PlayTone(c.hz, c.ticks); }), 5) << c.hz << " " << c.ticks;
    EXPECT_TRUE(fresh.sound().Pending().empty());
  }
}

TEST_F(ToneGenerator, NothingPlaysWhileAnErrorIsPending) {
  // Once error 9 is pending, neither the tone nor the music string may queue anything, and 9 is
  // the number that ErrorOf reports back.
  r.RaiseError(9);
  EXPECT_EQ(ErrorOf(r, [&] {
              r.PlayTone(440, 1);
              r.PlayMusicString("MBC");
            }),
            9);
  EXPECT_TRUE(q.Pending().empty());
}

using SampleQueue = SoundFixture;

// The first pull stops 1000 frames into a block, so the tone waits for the next boundary at
// kBlock; after the pull finishes that block the first tone is still queued, so the second is
// placed right at its end.
TEST_F(SampleQueue, FirstSoundAfterSilenceWaitsForTheNextBlock) {
  std::vector<std::int16_t> scratch(kBlock * 2);
  q.Pull(scratch.data(), 1000);
  r.PlayTone(440, 1);
  ASSERT_EQ(q.Pending().size(), 1u);
  EXPECT_EQ(q.Pending()[0].start, kBlock);
  q.Pull(scratch.data(), kBlock - 1000);  // now exactly on a boundary, still queued
  r.PlayTone(220, 1);
  EXPECT_EQ(q.Pending()[1].start, q.Pending()[0].end) << "follows directly";
}

// Once the queue has run dry, the next tone starts at the current position, which is a boundary;
// while that tone is still sounding 300 frames later, the following tone is placed right after it.
TEST_F(SampleQueue, SoundAfterTheQueueRanDryStartsOnABoundary) {
  r.PlayTone(440, 1);
  PullSeconds(q, 0.5);  // six blocks; the tone is long over
  const std::int64_t at = q.Position();
  ASSERT_EQ(at % kBlock, 0);
  r.PlayTone(440, 1);
  EXPECT_EQ(q.Pending()[0].start, at);
  std::vector<std::int16_t> scratch(300 * 2);
  q.Pull(scratch.data(), 300);
  r.PlayTone(440, 1);  // the last tone is still sounding: no lead-in
  EXPECT_EQ(q.Pending()[1].start, q.Pending()[0].end);
}

TEST_F(SampleQueue, QueuedSecondsCountsDownAsTheStreamIsPulled) {
  // This string queues 2 s, and QueuedSeconds must drop by exactly as much as has been pulled;
  // once the end has been pulled, finished sounds leave Pending.
  r.PlayMusicString("MBL1P1");
  EXPECT_DOUBLE_EQ(q.QueuedSeconds(), 2.0);
  PullSeconds(q, 1.0);
  const double pulled = static_cast<double>(q.Position()) / kRate;
  EXPECT_NEAR(q.QueuedSeconds(), 2.0 - pulled, 1e-9);
  PullSeconds(q, 2.0);
  EXPECT_EQ(q.QueuedSeconds(), 0);
  EXPECT_TRUE(q.Pending().empty());
}

// SecondsLeftToPlay adds the frames the output still holds, as set by SetUnplayedFrames, to what
// is still queued, so it stays above zero after the queue is empty until those frames are cleared.
TEST_F(SampleQueue, SoundStillInTheOutputCountsAsLeftToPlay) {
  r.PlayMusicString("MBL2C");  // 1 s
  PullSeconds(q, 0.5);
  q.SetUnplayedFrames(2 * kBlock);
  const double pulled = static_cast<double>(q.Position()) / kRate;
  EXPECT_NEAR(q.SecondsLeftToPlay(), 1.0 - pulled + 2.0 * kBlock / kRate, 1e-9);
  PullSeconds(q, 0.45);  // five blocks: just past the end
  EXPECT_EQ(q.QueuedSeconds(), 0);
  EXPECT_GT(q.SecondsLeftToPlay(), 0) << "the end may still be in the output";
  q.SetUnplayedFrames(0);
  EXPECT_EQ(q.SecondsLeftToPlay(), 0);
}

TEST_F(SampleQueue, ShortToneReturnsAtOnceWithSecondsQueued) {
  // The jingle queues 6 s; a 4-tick tone is under the 4.8-tick limit, so the host clock does not
  // move, and the tone starts at frame 264600, after the whole jingle.
  r.PlayMusicString("MBMNO3L4P1G.L8AL4F<F>L1C");
  const double before = host.Now();
  r.PlayTone(196, 4);
  EXPECT_EQ(host.Now(), before);
  const auto pending = q.Pending();
  EXPECT_EQ(pending.back().start, 6 * kRate) << "after the whole jingle";
  EXPECT_NEAR(q.QueuedSeconds(), 6 + 4 * kTick, 1.0 / kRate);
}

// A player for the waiting rule alone: every wait plays that much of the stream, a block
// whenever play reaches the next one, as the headless host does.
struct FakePlayer {
  // The stream queue that Wait pulls from and that Pace waits on.
  rt::SoundQueue& q;
  // Virtual clock in seconds, advanced only by Wait.
  double now = 0;
  std::vector<std::int16_t> block = std::vector<std::int16_t>(kBlock * 2);
  void Wait(double seconds) {
    now += seconds;
    while (q.Position() < now * kRate) q.Pull(block.data(), kBlock);
  }
  void Pace() {
    // Waits until 0.25 s is left, with this player's Wait as the way to let time pass and `now` as
    // the clock.
    rt::WaitForSoundToPlay(q, 0.25, [this](double s) { Wait(s); }, [this] { return now; });
  }
};

// With 2 s queued, pacing should stop within one block of the point where 0.25 s is left, at about
// 1.75 s.
TEST(PacingRule, WaitsUntilAQuarterSecondIsLeft) {
  rt::SoundQueue q;
  FakePlayer player{q};
  q.Enqueue({rt::Sound{440, 2.0, 2.0, rt::kToneAmplitude}});
  player.Pace();
  EXPECT_LE(q.SecondsLeftToPlay(), 0.25);
  EXPECT_GT(q.SecondsLeftToPlay(), 0.25 - static_cast<double>(kBlock) / kRate);
  EXPECT_NEAR(player.now, 1.75, static_cast<double>(kBlock) / kRate);
}

// 0.2 s is already under the 0.25 s limit, so no wait happens at all.
TEST(PacingRule, ReturnsAtOnceWhenLittleIsLeft) {
  rt::SoundQueue q;
  FakePlayer player{q};
  q.Enqueue({rt::Sound{440, 0.2, 0.2, rt::kToneAmplitude}});
  player.Pace();
  EXPECT_EQ(player.now, 0);
}

// After 0.9 s only about 0.1 s is queued, but four blocks still in the output push what is left
// over 0.25 s, so pacing has to wait some more.
TEST(PacingRule, CountsWhatTheOutputStillHolds) {
  rt::SoundQueue q;
  FakePlayer player{q};
  q.Enqueue({rt::Sound{440, 1.0, 1.0, rt::kToneAmplitude}});
  player.Wait(0.9);
  q.SetUnplayedFrames(4 * kBlock);  // about 0.37 s still in the output
  player.Pace();
  EXPECT_LE(q.SecondsLeftToPlay(), 0.25);
  EXPECT_GT(player.now, 0.9);
}

// Nothing pulls the stream here, so the queue never drains; the first call stops after the 2.75 s
// it expected plus about one second more.
TEST(PacingRule, GivesUpWhenNothingPlays) {
  rt::SoundQueue q;
  q.Enqueue({rt::Sound{440, 3.0, 3.0, rt::kToneAmplitude}});
  int waits = 0;
  double clock = 0;
  rt::WaitForSoundToPlay(q, 0.25, [&](double s) { ++waits; clock += s; }, [&] { return clock; });
  EXPECT_NEAR(clock, 3.0 - 0.25 + 1.0, 0.02);
  waits = 0;
  // The clock never moves in this call, and the wait still has to end after fewer than 1000 tries.
  rt::WaitForSoundToPlay(q, 0.25, [&](double) { ++waits; }, [] { return 0.0; });
  EXPECT_LT(waits, 1000) << "a wait that lets no time pass";
}

// The runtime's own waits on the headless host, which plays the stream as virtual time
// passes. Each case starts a little into the stream, as a game does.
struct HeadlessPlay : SoundFixture {
  // Starts each case 0.2 s into the stream, so queued sound does not begin on a block boundary.
  void SetUp() override { r.DelaySeconds(0.2); }
};

// Each note in the fanfare is under the 4.8-tick limit, so queuing the 8 ticks never moves the
// clock; the one-second delay then plays the fanfare into the capture.
TEST_F(HeadlessPlay, HeadlessHostCapturesEffectsAfterTheLeadIn) {
  const double queuedAt = host.Now();
  r.PlayTone(349, 2);
  r.PlayTone(523, 2);
  r.PlayTone(784, 4);
  EXPECT_EQ(host.Now(), queuedAt) << "the fanfare never holds the game up";
  r.DelaySeconds(1);
  const auto left = Channel(host.CapturedSound());
  const auto runs = ToneRuns(left, {349, 523, 784});
  ASSERT_EQ(runs.size(), 3u);
  // Starts at the first block boundary at or after the moment it was queued.
  const double boundary = std::ceil(queuedAt * kRate / kBlock) * kBlock;
  EXPECT_GE(runs[0].start, queuedAt * kRate);
  EXPECT_NEAR(runs[0].start, boundary, 1);
  // Eight ticks are about 19385 frames, and the total length is allowed to be off by one period at
  // 784 Hz, about 56 frames.
  EXPECT_NEAR(runs[2].end - runs[0].start, 8 * kTick * kRate, kRate / 784);
}

// 36.4 ticks is 2 s, so the call holds the caller for about 1.75 s, until at most 0.25 s is still
// queued; the tolerance is two blocks.
TEST_F(HeadlessPlay, LongToneHoldsTheCallerUntilAQuarterSecondIsLeft) {
  const double start = host.Now();
  r.PlayTone(440, 36.4);  // 2 s
  const double waited = host.Now() - start;
  EXPECT_LE(q.QueuedSeconds(), 0.25);
  EXPECT_GT(q.QueuedSeconds(), 0.25 - 2.0 * kBlock / kRate);
  EXPECT_NEAR(waited, 1.75, 2.0 * kBlock / kRate);
}

// The first 0.5 s tone leaves 0.25 s queued; adding another 0.5 s makes 0.75 s, so the second call
// waits about 0.5 s.
TEST_F(HeadlessPlay, RunOfLongTonesPacesEachCall) {
  r.PlayTone(300, 9.1);  // 0.5 s
  const double afterFirst = host.Now();
  r.PlayTone(400, 9.1);
  EXPECT_NEAR(host.Now() - afterFirst, 0.5, 2.0 * kBlock / kRate);
  EXPECT_LE(q.QueuedSeconds(), 0.25);
}

// Music queued with MB returns at once; the MF string adds a second 1 s note to the first, and the
// caller waits until only 0.25 s of the 2 s is left, which is more than 0.5 s.
TEST_F(HeadlessPlay, ForegroundMusicPacesBackgroundDoesNot) {
  const double start = host.Now();
  r.PlayMusicString("MBL2C");
  EXPECT_EQ(host.Now(), start);
  r.PlayMusicString("MFL2C");
  EXPECT_GT(host.Now() - start, 0.5);
  EXPECT_LE(q.QueuedSeconds(), 0.25);
}

}  // namespace
