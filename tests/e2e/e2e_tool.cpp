// Helper of the end-to-end tests:
//   e2e_tool close WINDOW            asks the window to close, as a window manager would
//   e2e_tool keys WINDOW KEYSYM...   presses and releases the keys on the window, sent in
//                                    one go, so that the program finds them all waiting
//   e2e_tool pixel SHOT.rgb WIDTH X Y  prints the pixel of a raw 8-bit RGB screenshot as RRGGBB
//   e2e_tool has SHOT.rgb WIDTH X Y W H RRGGBB
//                                    succeeds when some pixel of the W x H rectangle from
//                                    X, Y on has the colour
//   e2e_tool text SHOT.rgb WIDTH X Y RRGGBB CODE...
//                                    checks that the 8 x 16 cells from X, Y on show the
//                                    game font's glyphs of the byte codes in that colour
//   e2e_tool scaled SHOT.rgb WIDTH X Y W H REF.rgb REF_WIDTH REF_HEIGHT
//                                    checks that the W x H rectangle from X, Y on shows the
//                                    raw 8-bit RGB picture REF scaled to that size with
//                                    nearest sampling: pixel for pixel when the sizes agree
//   e2e_tool wav FILE.wav            prints the format and the non-silent segments of a
//                                    WAVE file written by OpenAL Soft's wave backend, with
//                                    their length and frequency
#include <X11/Xlib.h>

#include "platform/core/font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

int CloseWindow(const char* windowId) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  const Window window = std::strtoul(windowId, nullptr, 0);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}

// xdotool sends each key in a request of its own and waits for the server between them,
// so a program may read the first key before the next one exists. These events are sent
// to every client that selects key presses on the window, as the keyboard's are.
int SendKeys(const char* windowId, int count, char** names) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cannot open display\n");
    return 1;
  }
  const Window window = std::strtoul(windowId, nullptr, 0);
  for (int i = 0; i < count; ++i) {
    const KeySym keysym = XStringToKeysym(names[i]);
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (code == 0) {
      std::fprintf(stderr, "no key for %s\n", names[i]);
      XCloseDisplay(display);
      return 1;
    }
    for (const int type : {KeyPress, KeyRelease}) {
      XEvent event{};
      event.xkey.type = type;
      event.xkey.window = window;
      event.xkey.root = DefaultRootWindow(display);
      event.xkey.time = CurrentTime;
      event.xkey.keycode = code;
      event.xkey.same_screen = True;
      XSendEvent(display, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                 &event);
    }
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}

// In one block: the scripts poll screenshots through this, and under ThreadSanitizer a read
// byte by byte took half a second or more per screenshot.
std::vector<unsigned char> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<unsigned char> data(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

int Pixel(const char* path, int width, int x, int y) {
  const std::vector<unsigned char> data = ReadFile(path);
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
  if (at + 3 > data.size()) {
    std::fprintf(stderr, "pixel outside the screenshot\n");
    return 1;
  }
  std::printf("%02X%02X%02X\n", data[at], data[at + 1], data[at + 2]);
  return 0;
}

int Has(const char* path, int width, int x0, int y0, int w, int h, const char* color) {
  const std::vector<unsigned char> data = ReadFile(path);
  const unsigned long want = std::strtoul(color, nullptr, 16);
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      if (x < 0 || y < 0 || x >= width || at + 3 > data.size()) {
        std::fprintf(stderr, "rectangle outside the screenshot\n");
        return 2;
      }
      const unsigned long got = data[at] << 16 | data[at + 1] << 8 | data[at + 2];
      if (got == want) return 0;
    }
  }
  return 1;
}

// Every glyph pixel has the colour and no other pixel of the cells has it.
int Text(const char* path, int width, int x0, int y0, const char* color, int codeCount,
         char** codes) {
  const std::vector<unsigned char> data = ReadFile(path);
  const unsigned long want = std::strtoul(color, nullptr, 16);
  int wrong = 0;
  for (int i = 0; i < codeCount; ++i) {
    const auto code = static_cast<std::uint8_t>(std::atoi(codes[i]));
    for (int y = 0; y < rt::kCellHeight; ++y) {
      for (int x = 0; x < rt::kCellWidth; ++x) {
        const int px = x0 + i * rt::kCellWidth + x, py = y0 + y;
        const std::size_t at = (static_cast<std::size_t>(py) * width + px) * 3;
        if (at + 3 > data.size()) {
          std::fprintf(stderr, "text outside the screenshot\n");
          return 1;
        }
        const unsigned long got = data[at] << 16 | data[at + 1] << 8 | data[at + 2];
        if ((got == want) != rt::GlyphPixel(code, x, y)) {
          if (wrong++ < 5) {
            std::printf("glyph %d: pixel %d,%d is %06lX\n", code, px, py, got);
          }
        }
      }
    }
  }
  if (wrong > 0) std::printf("%d pixels differ from the glyphs\n", wrong);
  return wrong > 0 ? 1 : 0;
}

// Where a pixel centre falls this close to a texel edge, either texel is right: the
// driver's rounding decides.
constexpr double kEdgeSlack = 0.02;

// The texels a pixel of a `size`-long row or column samples from a `source`-long one.
std::vector<int> Texels(int at, int size, int source) {
  const double u = (at + 0.5) * source / size;
  const int texel = static_cast<int>(std::floor(u));
  std::vector<int> texels{std::min(texel, source - 1)};
  const double edge = std::round(u);
  if (std::abs(u - edge) < kEdgeSlack && size != source) {
    const int other = edge == texel ? texel - 1 : texel + 1;
    if (other >= 0 && other < source) texels.push_back(other);
  }
  return texels;
}

int Scaled(const char* shotPath, int shotWidth, int x0, int y0, int width, int height,
           const char* refPath, int refWidth, int refHeight) {
  const std::vector<unsigned char> shot = ReadFile(shotPath);
  const std::vector<unsigned char> ref = ReadFile(refPath);
  if (ref.size() < static_cast<std::size_t>(refWidth) * refHeight * 3 ||
      shot.size() < (static_cast<std::size_t>(y0 + height - 1) * shotWidth + x0 + width) * 3 ||
      x0 < 0 || y0 < 0 || width <= 0 || height <= 0) {
    std::fprintf(stderr, "rectangle or reference outside the pictures\n");
    return 1;
  }
  const auto rgb = [](const std::vector<unsigned char>& d, std::size_t at) {
    return static_cast<unsigned long>(d[at] << 16 | d[at + 1] << 8 | d[at + 2]);
  };
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    const std::vector<int> rows = Texels(y, height, refHeight);
    for (int x = 0; x < width; ++x) {
      const std::vector<int> columns = Texels(x, width, refWidth);
      const unsigned long got =
          rgb(shot, (static_cast<std::size_t>(y0 + y) * shotWidth + x0 + x) * 3);
      bool match = false;
      for (int row : rows) {
        for (int column : columns) {
          match = match ||
                  got == rgb(ref, (static_cast<std::size_t>(row) * refWidth + column) * 3);
        }
      }
      if (!match && wrong++ < 5) {
        std::printf("pixel %d,%d is %06lX, the picture has %06lX there\n", x0 + x, y0 + y, got,
                    rgb(ref, (static_cast<std::size_t>(rows[0]) * refWidth + columns[0]) * 3));
      }
    }
  }
  if (wrong > 0) std::printf("%d pixels differ from the scaled picture\n", wrong);
  return wrong > 0 ? 1 : 0;
}

std::uint32_t U32(const std::vector<unsigned char>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<unsigned char>& d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

// Sound lies where the first channel's amplitude passes this level; gaps shorter than
// kJoinMs inside a sound (zero crossings) do not split it.
constexpr int kSilenceLevel = 64;
constexpr double kJoinMs = 20;

int Wave(const char* path) {
  const std::vector<unsigned char> d = ReadFile(path);
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
      std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    std::fprintf(stderr, "not a RIFF WAVE file\n");
    return 1;
  }
  int channels = 0, rate = 0, bits = 0, tag = 0;
  std::size_t dataAt = 0, dataSize = 0;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    const std::string id(reinterpret_cast<const char*>(d.data() + at), 4);
    const std::uint32_t size = U32(d, at + 4);
    if (id == "fmt " && at + 24 <= d.size()) {
      tag = U16(d, at + 8);
      channels = U16(d, at + 10);
      rate = static_cast<int>(U32(d, at + 12));
      bits = U16(d, at + 22);
    } else if (id == "data") {
      dataAt = at + 8;
      // A program that did not close its device leaves the size unwritten: read to the end.
      dataSize = (size == 0xFFFFFFFFu || dataAt + size > d.size()) ? d.size() - dataAt : size;
      break;
    }
    at += 8 + size + (size & 1);
  }
  std::printf("format tag=%d channels=%d rate=%d bits=%d\n", tag, channels, rate, bits);
  if (bits != 16 || channels < 1 || rate <= 0 || dataAt == 0) {
    std::fprintf(stderr, "expected 16-bit samples and a data chunk\n");
    return 1;
  }
  const std::size_t frames = dataSize / (2 * channels);
  std::printf("frames=%zu seconds=%.3f\n", frames, static_cast<double>(frames) / rate);
  const auto sample = [&](std::size_t i) {
    return static_cast<std::int16_t>(U16(d, dataAt + i * 2 * channels));
  };
  const auto joinFrames = static_cast<std::size_t>(kJoinMs * rate / 1000);
  std::size_t i = 0;
  while (i < frames) {
    if (std::abs(sample(i)) <= kSilenceLevel) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t lastLoud = i;
    int crossings = 0, crossingsToLastLoud = 0;  // the quiet tail may flutter around zero
    for (; i < frames && i - lastLoud < joinFrames; ++i) {
      if (i > start && (sample(i - 1) < 0) != (sample(i) < 0)) ++crossings;
      if (std::abs(sample(i)) > kSilenceLevel) {
        lastLoud = i;
        crossingsToLastLoud = crossings;
      }
    }
    crossings = crossingsToLastLoud;
    const double seconds = static_cast<double>(lastLoud + 1 - start) / rate;
    std::printf("sound start=%.3f length=%.3f frequency=%.1f\n", static_cast<double>(start) / rate,
                seconds, crossings / 2.0 / seconds);
    i = lastLoud + 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "close" && argc == 3) return CloseWindow(argv[2]);
  if (command == "keys" && argc >= 4) return SendKeys(argv[2], argc - 3, argv + 3);
  if (command == "pixel" && argc == 6) {
    return Pixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  }
  if (command == "has" && argc == 9) {
    return Has(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
               std::atoi(argv[6]), std::atoi(argv[7]), argv[8]);
  }
  if (command == "text" && argc >= 8) {
    return Text(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), argv[6],
                argc - 7, argv + 7);
  }
  if (command == "scaled" && argc == 11) {
    return Scaled(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                  std::atoi(argv[6]), std::atoi(argv[7]), argv[8], std::atoi(argv[9]),
                  std::atoi(argv[10]));
  }
  if (command == "wav" && argc == 3) return Wave(argv[2]);
  std::fprintf(stderr,
               "usage: e2e_tool close WINDOW | keys WINDOW KEYSYM... |"
               " pixel SHOT.rgb WIDTH X Y | has SHOT.rgb WIDTH X Y W H RRGGBB |"
               " text SHOT.rgb WIDTH X Y RRGGBB CODE... |"
               " scaled SHOT.rgb WIDTH X Y W H REF.rgb REF_WIDTH REF_HEIGHT | wav FILE\n");
  return 2;
}
