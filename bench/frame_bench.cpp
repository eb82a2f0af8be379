// The drawing of one game frame, timed beside its copy-only floor: the same frame with
// every blend replaced by memset/memcpy of the same rows and plain stores of the same
// pixels. The ratios of each pair are printed at the end of the run.
//
// The frame: clear the 1280 x 720 screen, the opaque 800 x 600 background, eight 32 x 32
// sprites with transparent surroundings, twenty texts of 12 glyphs, a few box outlines,
// and the results screen's comet: 2805 single pixels of varying alpha, 11 ellipse
// outlines and a flood fill. Texts are printed as the game prints its heads-up lines: the
// text colour over a transparent background colour.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/blend.h"
#include "platform/core/draw.h"
#include "platform/core/image_store.h"
#include "platform/core/text_draw.h"
#include "platform/headless/headless_host.h"
#include "platform/runtime.h"

namespace {

using rt::Color;
using rt::Image;

constexpr int kFieldLeft = 240, kFieldTop = 60, kFieldRight = 1040, kFieldBottom = 660;
constexpr int kSprite = 32;
constexpr int kSprites = 8;
constexpr int kTexts = 20;
constexpr int kGlyphsPerText = 12;
constexpr int kGlyphs = 96;  // distinct glyphs in the floor's stand-in font sheet
constexpr Color kHudText = 0xFFFCFCFC;
constexpr int kTailPixels = 2805;
constexpr int kHaloRings = 10;
constexpr int kCometX = 640, kCometY = 360, kCometRadius = 4;

Image Blank(int width, int height, Color color) {
  Image image(width, height, color);
  image.opaque = rt::IsOpaque(color);
  return image;
}

// A horizontal run of pixels for the floor's stores.
struct Span {
  int y, x1, x2;
};

// Every pixel that differs between two images, as spans of rows.
std::vector<Span> ChangedSpans(const Image& before, const Image& after) {
  std::vector<Span> spans;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (before.row(y)[x] == after.row(y)[x]) continue;
      int end = x;
      while (end + 1 < after.width() && before.row(y)[end + 1] != after.row(y)[end + 1]) ++end;
      spans.push_back({y, x, end});
      x = end;
    }
  }
  return spans;
}

struct Scene {
  Image screen = Blank(rt::kScreenWidth, rt::kScreenHeight, 0);
  Image background = Blank(800, 600, 0);
  Image sheet = Blank(4 * kSprite, kSprite, 0);  // four cells: a ship facing four ways
  Image font = Blank(kGlyphs * rt::kCellWidth, rt::kCellHeight, 0);
  struct Place {
    int x, y;
  };
  struct Cell {
    int row, column;
  };
  std::vector<Place> sprites;
  std::vector<Cell> glyphs;
  std::vector<Place> tail;
  std::vector<Color> tailColors;
  std::vector<Color> haloColors;
  std::vector<int> glyphCodes;
  std::vector<Span> ellipseSpans, fillSpans;

  Scene() {
    std::mt19937 random(1);
    for (Color& pixel : background.MutablePixels()) pixel = 0xFF000000u | (random() & 0x3F3F7F);
    background.opaque = true;
    // A ship: an opaque disc with a half-transparent rim on transparent surroundings.
    for (int cell = 0; cell < 4; ++cell) {
      for (int y = 0; y < kSprite; ++y) {
        for (int x = 0; x < kSprite; ++x) {
          const int dx = 2 * x - 31, dy = 2 * y - 31, d = dx * dx + dy * dy;
          Color pixel = 0;
          if (d < 26 * 26) pixel = 0xFF00A800u + static_cast<Color>(cell * 40 + x);
          else if (d < 29 * 29) pixel = 0x8000A800u;
          sheet.MutableRow(y)[cell * kSprite + x] = pixel;
        }
      }
    }
    // The floor copies glyph-sized cells of this sheet: about a third of each cell set.
    for (Color& pixel : font.MutablePixels()) pixel = (random() % 3 == 0) ? kHudText : 0u;
    for (int i = 0; i < kSprites; ++i) sprites.push_back({kFieldLeft + 90 * i + 7, kFieldTop + 60 * i + 3});
    for (int t = 0; t < kTexts; ++t) {
      for (int g = 0; g < kGlyphsPerText; ++g) {
        glyphs.push_back({2 * (t / 2) + 3, (t % 2 ? 131 : 2) + g});
        glyphCodes.push_back(static_cast<int>('A' + random() % 26));
      }
    }
    // The comet's tail, jittered as the results screen draws it.
    for (int dx = 1; dx <= 255; ++dx) {
      for (int row = 0; row <= 10; ++row) {
        const int jitter = static_cast<int>((dx / 4) * std::uniform_real_distribution<double>(0, 1)(random)) + 1 - dx / 8;
        tail.push_back({kCometX + dx, kCometY + row - 6 + jitter});
        tailColors.push_back(rt::MakeRgba(255, 255, 255, 200 - dx - 2 * std::abs(jitter)));
      }
    }
    for (int i = 1; i <= kHaloRings; ++i) haloColors.push_back(rt::MakeRgba(255, 255, 255, 255 - 25 * i + 20));
    // The floor stores the very pixels the outlines and the fill cover.
    Image outlines = Blank(rt::kScreenWidth, rt::kScreenHeight, 0xFF000000);
    const Image before = outlines;
    rt::DrawEllipse(outlines, kCometX, kCometY, kCometRadius, kCometRadius, 0xFFFFFFFF);
    Image filled = outlines;
    rt::FloodFill(filled, kCometX, kCometY, 0xFFFFFFFF, 0xFFFFFFFF);
    fillSpans = ChangedSpans(outlines, filled);
    for (int i = 1; i <= kHaloRings; ++i) {
      rt::DrawEllipse(outlines, kCometX, kCometY, kCometRadius + i, 0.7 * (kCometRadius + i), 0xFFFFFFFF);
    }
    ellipseSpans = ChangedSpans(before, outlines);
  }
};

void DrawFrame(Scene& s) {
  Image& screen = s.screen;
  rt::FillImage(screen, 0);  // the screen's background colour during play is 0
  rt::BlitWhole(screen, s.background, kFieldLeft, kFieldTop);
  // The comet: head, tail and halo.
  rt::DrawEllipse(screen, kCometX, kCometY, kCometRadius, kCometRadius, 0xFFFFFFFF);
  rt::FloodFill(screen, kCometX, kCometY, 0xFFFFFFFF, 0xFFFFFFFF);
  for (std::size_t i = 0; i < s.tail.size(); ++i) rt::PlotPixel(screen, s.tail[i].x, s.tail[i].y, s.tailColors[i]);
  for (int i = 1; i <= kHaloRings; ++i) {
    rt::DrawEllipse(screen, kCometX, kCometY, kCometRadius + i, 0.7 * (kCometRadius + i), s.haloColors[i - 1]);
  }
  rt::DrawBox(screen, kFieldLeft, kFieldTop, kFieldRight, kFieldBottom, 0xFFFCFCFC);
  for (std::size_t i = 0; i < s.glyphs.size(); ++i) {
    rt::DrawGlyph(screen, s.glyphs[i].row, s.glyphs[i].column, static_cast<std::uint8_t>(s.glyphCodes[i]), kHudText, 0);
  }
  for (int i = 0; i < kSprites; ++i) {
    const int cell = i % 4;
    const auto [x, y] = s.sprites[static_cast<std::size_t>(i)];
    rt::BlitCell(screen, s.sheet, x, y, cell * kSprite, 0, cell * kSprite + kSprite - 1, kSprite - 1);
    if (i < 3) rt::DrawBox(screen, x, y, x + kSprite - 1, y + kSprite - 1, 0xFFFFFFFF);  // chasers
  }
  const auto [tx, ty] = s.sprites[0];
  rt::DrawBox(screen, tx - 4, ty - 4, tx + kSprite + 3, ty + kSprite + 3, 0xFF00A800);  // whose turn
  benchmark::DoNotOptimize(screen.MutablePixels().data());
  benchmark::ClobberMemory();
}

// The same frame moved as plain memory: the lower bound of any way of drawing it.
void CopyFrame(Scene& s) {
  Image& screen = s.screen;
  std::memset(screen.MutablePixels().data(), 0, screen.MutablePixels().size() * sizeof(Color));
  for (int y = 0; y < s.background.height(); ++y) {
    std::memcpy(screen.MutableRow(kFieldTop + y) + kFieldLeft, s.background.row(y), s.background.width() * sizeof(Color));
  }
  const auto fillSpans = [&](const std::vector<Span>& spans) {
    for (const Span& span : spans) std::fill(screen.MutableRow(span.y) + span.x1, screen.MutableRow(span.y) + span.x2 + 1, 0xFFFFFFFFu);
  };
  fillSpans(s.ellipseSpans);  // the head's outline and the ten rings
  fillSpans(s.fillSpans);
  for (std::size_t i = 0; i < s.tail.size(); ++i) screen.MutableRow(s.tail[i].y)[s.tail[i].x] = s.tailColors[i];
  const auto box = [&](int x1, int y1, int x2, int y2, Color color) {
    std::fill(screen.MutableRow(y1) + x1, screen.MutableRow(y1) + x2 + 1, color);
    std::fill(screen.MutableRow(y2) + x1, screen.MutableRow(y2) + x2 + 1, color);
    for (int y = y1 + 1; y < y2; ++y) screen.MutableRow(y)[x1] = screen.MutableRow(y)[x2] = color;
  };
  box(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom, 0xFFFCFCFC);
  for (std::size_t i = 0; i < s.glyphs.size(); ++i) {
    const int x1 = (s.glyphCodes[i] % kGlyphs) * rt::kCellWidth;
    const int x = (s.glyphs[i].column - 1) * rt::kCellWidth, y = (s.glyphs[i].row - 1) * rt::kCellHeight;
    for (int row = 0; row < rt::kCellHeight; ++row) {
      std::memcpy(screen.MutableRow(y + row) + x, s.font.row(row) + x1, rt::kCellWidth * sizeof(Color));
    }
  }
  for (int i = 0; i < kSprites; ++i) {
    const int cell = i % 4;
    const auto [x, y] = s.sprites[static_cast<std::size_t>(i)];
    for (int row = 0; row < kSprite; ++row) {
      std::memcpy(screen.MutableRow(y + row) + x, s.sheet.row(row) + cell * kSprite, kSprite * sizeof(Color));
    }
    if (i < 3) box(x, y, x + kSprite - 1, y + kSprite - 1, 0xFFFFFFFF);
  }
  const auto [tx, ty] = s.sprites[0];
  box(tx - 4, ty - 4, tx + kSprite + 3, ty + kSprite + 3, 0xFF00A800);
  benchmark::DoNotOptimize(screen.MutablePixels().data());
  benchmark::ClobberMemory();
}

void BM_Frame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) DrawFrame(scene);
}
void BM_FrameFloor(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) CopyFrame(scene);
}

// The frame and its floor in alternation, so both meet the same load of a shared
// machine; the medians and minima of each, and their ratios, are the counters.
void BM_FramePaired(benchmark::State& state) {
  Scene scene;
  std::vector<double> frame, floor;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    DrawFrame(scene);
    const auto middle = std::chrono::steady_clock::now();
    CopyFrame(scene);
    const auto end = std::chrono::steady_clock::now();
    frame.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
    floor.push_back(std::chrono::duration<double, std::micro>(end - middle).count());
  }
  std::sort(frame.begin(), frame.end());
  std::sort(floor.begin(), floor.end());
  const std::size_t middle = frame.size() / 2;
  state.counters["frame_us"] = frame[middle];
  state.counters["floor_us"] = floor[middle];
  state.counters["ratio"] = frame[middle] / floor[middle];
  state.counters["ratio_of_minima"] = frame.front() / floor.front();
}

// The comet's tail as the game draws it: through the runtime, with its handle lookup,
// coordinate rounding and per-step check on every pixel; beside the same pixels drawn
// directly on the image.
void BM_TailThroughRuntime(benchmark::State& state) {
  Scene scene;
  rt::HeadlessHost host;
  rt::Runtime runtime(host);
  runtime.SetScreenImage(runtime.NewImage(rt::kScreenWidth, rt::kScreenHeight));
  runtime.ClearImage();
  runtime.PresentFrame();  // as on the results screen: automatic presentation is off
  for (auto _ : state) {
    for (std::size_t i = 0; i < scene.tail.size(); ++i) {
      runtime.PlotPixel({static_cast<double>(scene.tail[i].x), static_cast<double>(scene.tail[i].y)}, scene.tailColors[i]);
    }
    benchmark::ClobberMemory();
  }
}
void BM_TailDirect(benchmark::State& state) {
  Scene scene;
  Image screen = Blank(rt::kScreenWidth, rt::kScreenHeight, 0xFF000000);
  for (auto _ : state) {
    for (std::size_t i = 0; i < scene.tail.size(); ++i) rt::PlotPixel(screen, scene.tail[i].x, scene.tail[i].y, scene.tailColors[i]);
    benchmark::DoNotOptimize(screen.MutablePixels().data());
    benchmark::ClobberMemory();
  }
}

// Clearing: to the transparent black of play (a byte pattern) and to opaque black.
template <Color kColor>
void BM_Clear(benchmark::State& state) {
  Image screen = Blank(rt::kScreenWidth, rt::kScreenHeight, 0x12345678);
  for (auto _ : state) {
    rt::FillImage(screen, kColor);
    benchmark::DoNotOptimize(screen.MutablePixels().data());
    benchmark::ClobberMemory();
  }
}
void BM_ClearFloor(benchmark::State& state) {
  Image screen = Blank(rt::kScreenWidth, rt::kScreenHeight, 0x12345678);
  for (auto _ : state) {
    std::memset(screen.MutablePixels().data(), 0, screen.MutablePixels().size() * sizeof(Color));
    benchmark::DoNotOptimize(screen.MutablePixels().data());
    benchmark::ClobberMemory();
  }
}

// Partial-alpha blending alone: a row of 4096 pixels of every alpha over opaque pixels.
void BM_BlendRow(benchmark::State& state) {
  std::vector<Color> dst(4096), src(4096);
  std::mt19937 random(2);
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = 0xFF000000u | (random() & 0xFFFFFF), src[i] = random();
  for (auto _ : state) {
    rt::BlendRow(dst.data(), src.data(), static_cast<int>(dst.size()));
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dst.size()));
}
void BM_BlendRowScalar(benchmark::State& state) {
  std::vector<Color> dst(4096), src(4096);
  std::mt19937 random(2);
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = 0xFF000000u | (random() & 0xFFFFFF), src[i] = random();
  for (auto _ : state) {
    for (std::size_t i = 0; i < dst.size(); ++i) {
      dst[i] = rt::BlendPixel(dst[i], src[i]);
      benchmark::DoNotOptimize(dst[i]);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dst.size()));
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePaired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clear<0>)->Name("BM_Clear")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clear<0xFF000000>)->Name("BM_ClearOpaqueBlack")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TailThroughRuntime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TailDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlendRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlendRowScalar)->Unit(benchmark::kMicrosecond);

// Prints each benchmark's time over its floor's once every run is done.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto ratio = [&](const std::string& name, const std::string& floor, double goal) {
      if (!times_.count(name) || !times_.count(floor) || times_[floor] <= 0) return;
      const double value = times_[name] / times_[floor];
      std::cout << name << " / " << floor << " = " << value;
      if (goal > 0) std::cout << " (goal " << goal << ")";
      std::cout << "\n";
    };
    ratio("BM_Frame", "BM_FrameFloor", 1.3);
    ratio("BM_Clear", "BM_ClearFloor", 1.2);
    ratio("BM_ClearOpaqueBlack", "BM_ClearFloor", 1.2);
    ratio("BM_TailThroughRuntime", "BM_TailDirect", 0);
    ratio("BM_BlendRowScalar", "BM_BlendRow", 0);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
