// Cost of making sound: synthesis of one second of stream (tones and music), pulled in
// the hosts' 4096-frame blocks, and reading the game-over jingle's music string.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/sound.h"

namespace {

constexpr int kBlock = rt::SoundQueue::kBlockFrames;
constexpr int kRate = rt::SoundQueue::kSampleRate;
constexpr const char* kJingle = "MBMNO3L4P1G.L8AL4F<F>L1C";

// Pulls one second of stream, a block at a time. The counter "audio_s/s" says how many
// seconds of audio one second of processor time makes (real time needs 1).
void PullOneSecond(rt::SoundQueue& q, std::vector<std::int16_t>& block) {
  for (int at = 0; at < kRate; at += kBlock) q.Pull(block.data(), kBlock);
  benchmark::DoNotOptimize(block.data());
}

void BM_SynthesizeOneSecondOfTones(benchmark::State& state) {
  std::vector<std::int16_t> block(kBlock * 2);
  for (auto _ : state) {
    state.PauseTiming();
    rt::SoundQueue q;
    for (int i = 0; i < 19; ++i) q.Enqueue({rt::Sound{1000.0 - 45 * i, 1 / 18.2, 1 / 18.2, rt::kToneAmplitude}});
    state.ResumeTiming();
    PullOneSecond(q, block);
  }
  state.counters["audio_s/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesizeOneSecondOfTones)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeOneSecondOfSilence(benchmark::State& state) {
  std::vector<std::int16_t> block(kBlock * 2);
  rt::SoundQueue q;
  for (auto _ : state) PullOneSecond(q, block);
  state.counters["audio_s/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesizeOneSecondOfSilence)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeTheJingle(benchmark::State& state) {
  std::vector<std::int16_t> block(kBlock * 2);
  const auto jingle = rt::ParseMusicString(kJingle, {});
  for (auto _ : state) {
    state.PauseTiming();
    rt::SoundQueue q;
    q.Enqueue(jingle->sounds);
    state.ResumeTiming();
    for (int second = 0; second < 6; ++second) PullOneSecond(q, block);
  }
  state.counters["audio_s/s"] = benchmark::Counter(6.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesizeTheJingle)->Unit(benchmark::kMicrosecond);

void BM_ReadTheJingleString(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rt::ParseMusicString(kJingle, {}));
}
BENCHMARK(BM_ReadTheJingleString);

}  // namespace

BENCHMARK_MAIN();
