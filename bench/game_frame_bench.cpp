// One full game frame of eight players as the game draws it: the playfield backdrop, then
// eight passes of the ship loop, each moving a ship, printing the heads-up texts and all
// score lines, the turn frame, the sprite, a chaser's frame and the catch test; without
// the frame delay. Measured beside the copy-only floor in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "bench/frame_floor.h"
#include "game/road.h"
#include "platform/headless/headless_host.h"
#include "platform/runtime.h"

namespace {

constexpr int kPlayers = 8;
constexpr int kCell = 32;

// A picture made in memory: opaque, or a sprite sheet with transparent corners.
rt::Handle MakePicture(rt::Runtime& runtime, int width, int height, rt::Color color, bool corners) {
  const rt::Handle handle = runtime.NewImage(width, height);
  rt::Image* image = runtime.images().Find(handle);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int cx = x % kCell, cy = y % kCell;
      const bool corner = corners && (cx < 4 || cx > 27) && (cy < 4 || cy > 27);
      image->MutableRow(y)[x] = corner ? 0u : color;
    }
  }
  image->opaque = !corners;
  return handle;
}

struct EightPlayerGame {
  rt::HeadlessHost host;
  rt::Runtime runtime{host};
  game::Game g{runtime, game::GameState{}};

  EightPlayerGame() {
    game::RunStep(game::Step::StartUp, g);  // no pictures in the current folder
    game::GameState& s = g.s;
    s.backgroundImage = MakePicture(runtime, 800, 600, 0xFF203040, false);
    const char* names[kPlayers] = {"Ace", "Bo", "Cid", "Dee", "Eve", "Fay", "Gustavus", "Hal"};
    s.playerCount = kPlayers;
    for (int p = 1; p <= kPlayers; ++p) {
      s.playerName[p] = names[p - 1];
      s.playerShipImage[p] = MakePicture(runtime, 4 * kCell, kCell, rt::MakeRgb(40 * p, 90, 200), true);
      s.score[p] = static_cast<float>(p - 3);
    }
    s.roundNo = 3;
    s.isTagger[1] = 1;
    s.taggerCount = 1;
    s.chosenTagger = 1;
    runtime.SetDestination(rt::kScreen);
    runtime.SetColors(0xFFFCFCFC, 0);
    game::RunStep(game::Step::RoundInit, g);  // start positions: no two ships overlap
    runtime.PresentFrame();  // hands automatic presentation over, as the first frame does
  }

  void DrawFrame() {
    game::DrawPlayfield(g);
    if (game::RunShipLoop(g, game::ShipLoopEntry::FromFirstPlayer) != game::Step::FrameEnd) {
      throw std::runtime_error("the frame left the ship loop");
    }
  }
};

void BM_GameFrameEightPlayers(benchmark::State& state) {
  EightPlayerGame play;
  for (auto _ : state) {
    play.DrawFrame();
    benchmark::DoNotOptimize(play.runtime.images().Screen()->pixels().data());
  }
}
BENCHMARK(BM_GameFrameEightPlayers)->Unit(benchmark::kMicrosecond);

void BM_CopyOnlyFloor(benchmark::State& state) {
  bench_floor::FloorFrame frame;
  for (auto _ : state) {
    frame.Draw();
    benchmark::DoNotOptimize(frame.screen.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyOnlyFloor)->Unit(benchmark::kMicrosecond);

// The frame and the floor in alternation, so both meet the same load of a shared machine;
// the medians of each and their ratio are the counters.
void BM_GameFrameOverFloorPaired(benchmark::State& state) {
  EightPlayerGame play;
  bench_floor::FloorFrame floor;
  std::vector<double> frameUs, floorUs;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    play.DrawFrame();
    const auto middle = std::chrono::steady_clock::now();
    floor.Draw();
    benchmark::DoNotOptimize(floor.screen.data());
    benchmark::ClobberMemory();
    const auto end = std::chrono::steady_clock::now();
    frameUs.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
    floorUs.push_back(std::chrono::duration<double, std::micro>(end - middle).count());
  }
  std::sort(frameUs.begin(), frameUs.end());
  std::sort(floorUs.begin(), floorUs.end());
  const std::size_t median = frameUs.size() / 2;
  state.counters["frame_us"] = frameUs[median];
  state.counters["floor_us"] = floorUs[median];
  state.counters["ratio"] = frameUs[median] / floorUs[median];
}
BENCHMARK(BM_GameFrameOverFloorPaired)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
