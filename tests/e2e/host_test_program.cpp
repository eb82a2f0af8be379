// A small program of the desktop host for the end-to-end tests: it draws a known
// pattern through the runtime, shows each key it reads as the colour of a box, plays a
// tone and asks the error panel on request, and prints its key-to-frame latencies at the
// end. Keys: t tone, w hold reading for 2 s then count the waiting keys, s wait for any
// key press, e error panel, k a critical failure, m a 4:3 screen image, q quit.
#include <string>

#include "platform/desktop/desktop_program.h"
#include "platform/host.h"
#include "platform/runtime.h"

namespace {

using rt::BoxKind;
using rt::Color;
using rt::MakeRgb;

constexpr int kWideWidth = 1280, kNarrowWidth = 960, kHeight = 720;
constexpr double kPollSeconds = 0.01;
constexpr double kHoldSeconds = 2.0;
constexpr double kToneHz = 440;
constexpr double kToneTicks = 9.1;  // half a second
constexpr int kKeyBlue = 0x40;
constexpr Color kWokenColor = MakeRgb(0x11, 0x22, 0x33);

void DrawPattern(rt::Runtime& rt, int width) {
  const double midX = width / 2.0, midY = kHeight / 2.0;
  rt.DrawLineOrBox({0, 0}, {midX - 1, midY - 1}, MakeRgb(255, 0, 0), BoxKind::FilledBox);
  rt.DrawLineOrBox({midX, 0}, {width - 1.0, midY - 1}, MakeRgb(0, 255, 0), BoxKind::FilledBox);
  rt.DrawLineOrBox({0, midY}, {midX - 1, kHeight - 1.0}, MakeRgb(0, 0, 255), BoxKind::FilledBox);
  rt.DrawLineOrBox({midX, midY}, {width - 1.0, kHeight - 1.0}, MakeRgb(255, 255, 255),
                   BoxKind::FilledBox);
}

// The box in the middle of the screen that shows the last thing read.
void ShowIndicator(rt::Runtime& rt, int width, Color color) {
  const double midX = width / 2.0, midY = kHeight / 2.0;
  rt.DrawLineOrBox({midX - 80, midY - 80}, {midX + 79, midY + 79}, color, BoxKind::FilledBox);
  rt.PresentFrame();
}

Color KeyColor(const std::string& code) {
  const auto byte = [&](std::size_t i) {
    return i < code.size() ? static_cast<unsigned char>(code[i]) : 0;
  };
  return MakeRgb(byte(0), byte(1), kKeyBlue);
}

int UseScreen(rt::Runtime& rt, int width) {
  rt.SetScreenImage(rt.NewImage(width, kHeight));
  DrawPattern(rt, width);
  ShowIndicator(rt, width, MakeRgb(0, 0, 0));
  return width;
}

void HostTest(rt::Runtime& rt) {
  rt.SetFullScreen();
  int width = UseScreen(rt, kWideWidth);
  for (;;) {
    const std::string key = rt.ReadKey();
    if (key.empty()) {
      rt.DelaySeconds(kPollSeconds);
      continue;
    }
    if (key == "q") return;
    if (key == "t") rt.PlayTone(kToneHz, kToneTicks);
    if (key == "m") {
      width = UseScreen(rt, width == kWideWidth ? kNarrowWidth : kWideWidth);
      continue;
    }
    if (key == "w") {
      rt.DelaySeconds(kHoldSeconds);
      int waiting = 0;
      while (!rt.ReadKey().empty()) ++waiting;
      ShowIndicator(rt, width, MakeRgb(0xEE, waiting, 0xEE));
      continue;
    }
    if (key == "s") {
      rt.SleepUntilKey();
      ShowIndicator(rt, width, kWokenColor);
      continue;
    }
    if (key == "e") {
      const bool yes =
          rt.host().AskContinueAfterError(rt::kIllegalFunctionCall, "Illegal function call");
      ShowIndicator(rt, width, MakeRgb(0x50, yes ? 1 : 0, 0x50));
      continue;
    }
    if (key == "k") rt::FailCritically(rt.host(), rt::kCriticalPresentation);
    ShowIndicator(rt, width, KeyColor(key));
  }
}

}  // namespace

int main(int argc, char** argv) {
  return rt::desktop::RunDesktopProgram(argc, argv, HostTest, {.reportLatency = true});
}
