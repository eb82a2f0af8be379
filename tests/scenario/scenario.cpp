// The scenario harness: generated pictures, a prepared game, running steps until a
// condition, keys, and the pixel, text and sound checks.
#include "tests/scenario/scenario.h"
#include "platform/core/text_draw.h"

#include <lodepng.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace scenario {

namespace fs = std::filesystem;

namespace {

// The size of the generated background picture, which fills the 800 x 600 playfield.
constexpr int kFieldWidth = 800, kFieldHeight = 600;
// The side of one square cell in a generated ship sheet; a sheet is four cells wide and one cell
// high.
constexpr int kCell = 32;
// Sample frames per second of the sound stream; TonesIn divides frame counts by this to get
// seconds and hertz.
constexpr int kFrameRate = 44100;

// Fills an RGBA buffer from `color` and encodes it as a PNG. An rt::Color packs 0xAARRGGBB, so its
// bytes are reordered to R, G, B, A; kBackdrop 0xFF203040 becomes 20 30 40 FF. A failed write is a
// non-fatal test failure, so the test runs on without the picture.
void WritePng(const fs::path& path, int width, int height,
              const std::function<rt::Color(int x, int y)>& color) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const rt::Color c = color(x, y);
      unsigned char* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      px[0] = (c >> 16) & 0xFF;
      px[1] = (c >> 8) & 0xFF;
      px[2] = c & 0xFF;
      px[3] = (c >> 24) & 0xFF;
    }
  }
  if (lodepng::encode(path.string(), rgba, width, height) != 0) {
    ADD_FAILURE() << "cannot write " << path;
  }
}

// Holds every temporary asset folder and deletes them when the function-local static below is
// destroyed at program exit. The error_code overload keeps a failed removal from throwing during
// exit.
struct TempFolders {
  std::vector<fs::path> paths;
  ~TempFolders() {
    std::error_code ignored;
    for (const auto& p : paths) fs::remove_all(p, ignored);
  }
};
// A function-local static, so it is created on first use, before the first folder is registered.
TempFolders& Folders() {
  static TempFolders folders;
  return folders;
}

// The current directory changed for one scope.
class InFolder {
 public:
  // The previous directory is saved before changing, so the destructor restores it even when the
  // scope is left by an exception.
  explicit InFolder(const std::string& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// An exception that stops the dispatcher before a chosen step.
struct StopBeforeStep {
  game::Step step;
};
struct RunControl {
  // Points to the caller's predicate, which outlives the run because RunUntil owns both.
  const std::function<bool(game::Step)>* stop;
  int stepsRun = 0;
  int maxSteps = 0;
};
// Called before each step. The stop predicate is still evaluated for the first step, which matters
// for counting predicates such as RunFrames, but the first step is never stopped. This lets
// RunUntilStep(s) resume from s and run on to its next occurrence. With maxSteps 100000, the step
// observed as the 100001st throws, and RunUntil reports the overrun.
void Observe(game::Step step, game::Game&, void* context) {
  auto& control = *static_cast<RunControl*>(context);
  const bool stop = (*control.stop)(step);  // seen for every step, the first included
  if (control.stepsRun > 0 && stop) throw StopBeforeStep{step};
  if (++control.stepsRun > control.maxSteps) throw StopBeforeStep{step};
}

// Default names for player p, read at index p - 1.
const char* const kDefaultNames[8] = {"Ace", "Bo", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal"};

}  // namespace

// Gives each sheet and direction its own colour so a test can tell both the ship and its facing
// from one pixel. Red is 0x80 + 8 * sheet and green is 0x20 * dir. Sheet 2 facing right (dir 2)
// gives red 0x90, green 0x40, blue 0x11.
rt::Color SheetColor(int sheet, int dir) {
  return rt::MakeRgb(0x80 + 8 * sheet, 0x20 * dir, 0x11);
}

std::filesystem::path SheetPath(const std::string& folder, int n) {
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) on "a" + std::string.
  std::string name = "a";
  name += std::to_string(n);
  name += ".png";
  return std::filesystem::path(folder) / "alukset" / name;
}

// mkdtemp replaces the XXXXXX in place, which is why the string's writable buffer is passed. On
// failure the function returns an empty path. The folder is registered for removal before any file
// is written, so a half-filled folder is removed too. In each sheet, cell x / 32 is painted with
// direction x / 32 + 1, so the cells run up, right, down, left.
std::string MakeAssetFolder(const std::vector<int>& sheets, bool background) {
  std::string pattern = (fs::temp_directory_path() / "selvano-scenario-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder";
    return {};
  }
  const fs::path folder = pattern;
  Folders().paths.push_back(folder);
  if (background) {
    WritePng(folder / "selvano.png", kFieldWidth, kFieldHeight, [](int, int) { return kBackdrop; });
  }
  fs::create_directory(folder / "alukset");
  for (int n : sheets) {
    WritePng(SheetPath(folder.string(), n), 4 * kCell, kCell,
             [n](int x, int) { return SheetColor(n, x / kCell + 1); });
  }
  return folder.string();
}

// Built on the first call and shared by every later scenario in the program, so tests must not
// change its files.
const std::string& StandardAssets() {
  static const std::string folder = MakeAssetFolder({1, 2, 3, 4, 5, 6, 7, 8});
  return folder;
}

// Only the left channel (even indices) is read. A half period is the distance between sign changes
// of samples louder than kQuiet. A half period more than 7% away from the running mean starts a
// new tone, and 220 quiet frames in a row end one. Runs of fewer than four half periods are
// dropped. Example: a 441 Hz tone has half periods of 50 frames, giving 44100 / (2 * 50) = 441 Hz.
std::vector<HeardTone> TonesIn(const std::vector<std::int16_t>& stream, std::size_t fromFrame) {
  constexpr int kQuiet = 64;                    // at or below: silence
  constexpr std::size_t kGapFrames = 220;       // 5 ms of silence ends a tone
  constexpr double kSamePitch = 0.07;           // half periods this close belong together
  constexpr std::size_t kMinHalfPeriods = 4;
  std::vector<HeardTone> tones;
  std::vector<std::size_t> halves;  // half-period lengths of the tone being collected
  std::size_t toneStart = 0, lastCrossing = 0, quietRun = 0;
  int sign = 0;
  double halfSum = 0;
  auto finish = [&]() {
    if (halves.size() >= kMinHalfPeriods) {
      // The start time comes from the crossing that opened the tone, and the length is the sum of
      // its half periods.
      tones.push_back({static_cast<double>(toneStart) / kFrameRate, halfSum / kFrameRate,
                       kFrameRate / (2.0 * halfSum / halves.size())});
    }
    halves.clear();
    halfSum = 0;
  };
  const std::size_t frames = stream.size() / 2;
  for (std::size_t i = fromFrame; i < frames; ++i) {
    const int v = stream[2 * i];
    if (std::abs(v) <= kQuiet) {
      // Equality fires once per quiet run; later quiet frames keep counting without finishing
      // again. Clearing `sign` makes the next loud sample start afresh rather than measure a half
      // period across the silence.
      if (++quietRun == kGapFrames) {
        finish();
        sign = 0;
      }
      // Shorter dips below kQuiet are skipped over without changing `sign`, so a half period is
      // measured between the first loud samples of each sign.
      continue;
    }
    quietRun = 0;
    const int s = v > 0 ? 1 : -1;
    // The first loud sample only records a sign; no half period can be measured yet.
    if (sign == 0) {
      sign = s;
      lastCrossing = i;
      continue;
    }
    if (s == sign) continue;
    sign = s;
    const std::size_t half = i - lastCrossing;
    const double mean = halves.empty() ? half : halfSum / halves.size();
    // The new half period is compared before it is added, so a pitch change closes the old tone
    // and this half period opens the new one.
    if (!halves.empty() && std::abs(half - mean) > kSamePitch * mean) finish();
    if (halves.empty()) toneStart = lastCrossing;
    halves.push_back(half);
    halfSum += half;
    lastCrossing = i;
  }
  // Flushes a tone still sounding at the end of the stream.
  finish();
  return tones;
}

std::string Describe(const std::vector<HeardTone>& tones) {
  std::ostringstream out;
  for (const auto& t : tones) {
    // Durations are printed in milliseconds for failure messages.
    out << "[" << t.startSeconds << " s: " << t.hz << " Hz for " << t.seconds * 1000 << " ms] ";
  }
  return out.str();
}

// The members are built in their declared order (host, runtime, g), so each one can take the one
// before it.
Scenario::Scenario(Options options)
    : host(rt::HeadlessHost::Options{options.startTimeOfDay, false, true}),
      runtime(host),
      g{runtime, game::GameState{}} {}

// Start-up reads its pictures relative to the current directory. InFolder points it at `folder`
// only for this run and restores the previous directory afterwards.
void Scenario::RunStartUp(const std::string& folder) {
  InFolder in(folder);
  next = game::Step::StartUp;
  RunUntilStep(game::Step::TitleScreen);
  startedUp_ = true;
}

// Writes the state the set-up screens would leave. Only players 1 to `players` are reset; higher
// slots keep whatever they held. Missing names fall back by position: with names {"Zed"} and three
// players, the names are Zed, Bo, Cid.
void Scenario::PrepareGame(int players, std::vector<std::string> names) {
  if (!startedUp_) RunStartUp();
  game::GameState& st = g.s;
  // The title screen leaves the screen's background transparent black.
  runtime.SetDestination(rt::kScreen);
  runtime.SetColors(0xFFFCFCFC, 0);
  st.playerCount = static_cast<float>(players);
  for (int p = 1; p <= players; ++p) {
    st.playerName[p] = p <= static_cast<int>(names.size()) ? names[p - 1] : kDefaultNames[p - 1];
    st.shipChoice[p] = static_cast<std::int16_t>(p);
    // Ties player p to the sheet image that start-up loaded for ship p.
    st.playerShipImage[p] = st.shipImage[p];
    st.score[p] = 0;
    st.isTagger[p] = 0;
  }
  st.chosenTagger = 0;
  st.prevTurnPlayer = 0;
  st.gameOver = 0;
  st.roundNo = 1;
  st.taggerCount = 0;
  // Overrides the TitleScreen left by start-up, so the next run begins a round.
  next = game::Step::RoundInit;
}

void Scenario::ChooseChaser(int p) {
  g.s.isTagger[p] = 1;
  g.s.taggerCount = 1;
  g.s.chosenTagger = static_cast<float>(p);
}

// RunGame calls Observe before each step. Observe's exception unwinds out of RunGame, and the step
// it would have run is kept in `next`, so the following run resumes with it. A normal return means
// the chain of steps ended. Exceeding maxSteps is only a non-fatal failure, and the step reached
// is still returned.
game::Step Scenario::RunUntil(const std::function<bool(game::Step)>& stop, int maxSteps) {
  RunControl control{&stop, 0, maxSteps};
  try {
    game::RunGame(g, next, &Observe, &control);
  } catch (const StopBeforeStep& stopped) {
    if (control.stepsRun > maxSteps) ADD_FAILURE() << "the game ran more than " << maxSteps << " steps";
    next = stopped.step;
    return next;
  }
  next = game::Step::End;
  return next;
}

game::Step Scenario::RunUntilStep(game::Step target, int maxSteps) {
  return RunUntil([target](game::Step step) { return step == target; }, maxSteps);
}

// Counts FrameEnd steps and stops at the GameFrame that follows the nth one. With n = 2 the run
// passes one GameFrame, stops at none until the second FrameEnd, then stops before the next
// GameFrame. `ended` lives only for this call, which is enough because RunUntil finishes before it
// returns.
game::Step Scenario::RunFrames(int n) {
  int ended = 0;
  return RunUntil([&ended, n](game::Step step) {
    if (step == game::Step::FrameEnd) ++ended;
    return step == game::Step::GameFrame && ended == n;
  });
}

// Press goes straight into the runtime's input queue. PressAt schedules the key on the host's
// virtual clock instead.
void Scenario::Press(const std::string& code) { runtime.input().KeyPressed(code); }
void Scenario::PressAt(double virtualTime, const std::string& code) {
  host.PressKeyAt(virtualTime, code);
}
void Scenario::Wait(double seconds) { runtime.DelaySeconds(seconds); }

// The two marker names are checked before a key is treated as a code. From 1.0 with the default
// interval, three keys come at 1.0, 1.2 and 1.4.
void ScheduleKeys(rt::HeadlessHost& host, double from, const std::vector<std::string>& keys,
                  double interval) {
  double at = from;
  for (const std::string& key : keys) {
    if (key == kPressWithoutCode) {
      host.PressKeyWithoutCodeAt(at);
    } else if (key == kPause) {
      host.RequestPauseAt(at);
    } else {
      host.PressKeyAt(at, key);
    }
    at += interval;
  }
}

// Reads the frame last presented by the host. ScreenPixel reads the runtime's screen image, which
// can hold drawing that has not been presented yet. Neither checks bounds.
rt::Color Scenario::FramePixel(int x, int y) const { return Frame().row(y)[x]; }

const rt::Image& Scenario::Screen() { return *runtime.images().Screen(); }
rt::Color Scenario::ScreenPixel(int x, int y) { return Screen().row(y)[x]; }

::testing::AssertionResult Scenario::ShowsText(const rt::Image& image, int row, int column,
                                               const std::string& text, rt::Color color,
                                               int pixelRows) {
  // The glyph pixels of the text, drawn with the runtime's own font into a scratch image.
  const int cells = static_cast<int>(text.size());
  // Kept out of the runtime's image store: adding an image there could move the image
  // being checked, which may itself live in the store (the screen).
  rt::Image scratch((cells + 1) * rt::kCellWidth, rt::kCellHeight, 0xFF000000u);
  // Cells are 1-based, so glyph i lands in pixel columns i * kCellWidth onward, in white on black.
  for (int i = 0; i < cells; ++i)
    rt::DrawGlyph(scratch, 1, i + 1, static_cast<std::uint8_t>(text[i]), 0xFFFFFFFFu, 0xFF000000u);
  const rt::Image* mask = &scratch;
  // Converts the 1-based cell to a pixel origin; cell (1, 1) starts at pixel (0, 0).
  const int x0 = (column - 1) * rt::kCellWidth, y0 = (row - 1) * rt::kCellHeight;
  if (image.width() < x0 + cells * rt::kCellWidth || image.height() < y0 + rt::kCellHeight) {
    return ::testing::AssertionFailure() << "image too small for cell (" << row << ", " << column << ")";
  }
  int glyphPixels = 0;
  // A glyph pixel must have exactly `color`, and any other pixel must not. The first mismatch is
  // reported with its value in hex.
  for (int y = 0; y < pixelRows; ++y) {
    for (int x = 0; x < cells * rt::kCellWidth; ++x) {
      const bool glyph = mask->row(y)[x] == 0xFFFFFFFF;
      glyphPixels += glyph;
      const bool shown = image.row(y0 + y)[x0 + x] == color;
      if (glyph != shown) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\" at (" << row << ", " << column << "): pixel (" << x0 + x
               << ", " << y0 + y << ") is " << std::hex << image.row(y0 + y)[x0 + x]
               << (glyph ? ", a glyph pixel" : ", not a glyph pixel");
      }
    }
  }
  // Keeps a font that draws nothing from passing every check. Text that is empty or all spaces is
  // allowed to have no glyph pixels.
  if (glyphPixels == 0 && !text.empty() && text.find_first_not_of(' ') != std::string::npos) {
    return ::testing::AssertionFailure() << "the font drew no glyph pixels";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Scenario::NoColorInCells(const rt::Image& image, int row, int column,
                                                    int cells, rt::Color color) {
  // Scans the full cell height of the span without a bounds check, so the cells must lie inside
  // the image.
  const int x0 = (column - 1) * rt::kCellWidth, y0 = (row - 1) * rt::kCellHeight;
  for (int y = y0; y < y0 + rt::kCellHeight; ++y) {
    for (int x = x0; x < x0 + cells * rt::kCellWidth; ++x) {
      if (image.row(y)[x] == color) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") has the colour";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace scenario
