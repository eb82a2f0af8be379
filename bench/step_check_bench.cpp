// The per-step check runs after every runtime operation (thousands of times a frame when
// the game plots single pixels): its cost with automatic presentation off and on, next to
// the cost of one pixel drawn, and the headless host's copy of a presented frame.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_host.h"
#include "platform/runtime.h"

namespace {

struct Setup {
  rt::HeadlessHost host;
  rt::Runtime runtime{host};
  explicit Setup(bool autoPresent) {
    const rt::Handle screen = runtime.NewImage(rt::kScreenWidth, rt::kScreenHeight);
    runtime.SetScreenImage(screen);
    if (!autoPresent) runtime.PresentFrame();
  }
};

void BM_StepCheck(benchmark::State& state) {
  Setup s(state.range(0) != 0);
  for (auto _ : state) s.runtime.LineEventCheck();
}
BENCHMARK(BM_StepCheck)->Arg(0)->Arg(1)->ArgName("autoPresent");

void BM_PlotPixel(benchmark::State& state) {
  Setup s(false);
  double x = 0;
  for (auto _ : state) {
    s.runtime.PlotPixel({x, 100}, 0x80FF8000u);
    x = x < 1000 ? x + 1 : 0;
  }
}
BENCHMARK(BM_PlotPixel);

void BM_HeadlessFrameCopy(benchmark::State& state) {
  Setup s(false);
  for (auto _ : state) s.runtime.PresentFrame();
}
BENCHMARK(BM_HeadlessFrameCopy);

}  // namespace

BENCHMARK_MAIN();
