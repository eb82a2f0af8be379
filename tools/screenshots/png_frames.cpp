// Frames to PNG: the colour channels of 0xAARRGGBB pixels, alpha dropped.
#include "tools/screenshots/png_frames.h"

#include <lodepng.h>

#include <cstdint>
#include <vector>

namespace shots {

namespace {

// Three bytes per pixel, matching the 8-bit LCT_RGB encoding below.
constexpr int kChannels = 3;

// Picks one byte of an 0xAARRGGBB pixel: for 0xFF336699, shift 16 gives 0x33, shift 8 gives 0x66
// and shift 0 gives 0x99; the alpha byte is never read.
unsigned Channel(rt::Color c, int shift) { return (c >> shift) & 0xFFu; }

// The pixels of `area` (inside the frame) as RGB rows.
std::vector<unsigned char> Pixels(const rt::Image& frame, const Area& area) {
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(area.width) * area.height * kChannels);
  for (int y = area.y; y < area.y + area.height; ++y) {
    const rt::Color* row = frame.row(y);
    for (int x = area.x; x < area.x + area.width; ++x) {
      // Shifts 16, 8, 0 emit red, green, blue, the order RGB encoding expects.
      for (int shift : {16, 8, 0}) rgb.push_back(static_cast<unsigned char>(Channel(row[x], shift)));
    }
  }
  return rgb;
}

}  // namespace

bool WriteFramePng(const rt::Image& frame, const std::string& path, std::optional<Area> crop) {
  // Without a crop the whole frame is written; Pixels checks no bounds itself, so the test below
  // must run first.
  const Area area = crop.value_or(Area{0, 0, frame.width(), frame.height()});
  if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 ||
      area.x + area.width > frame.width() || area.y + area.height > frame.height()) {
    return false;
  }
  // lodepng::encode returns 0 on success, any error code becomes false.
  return lodepng::encode(path, Pixels(frame, area), static_cast<unsigned>(area.width),
                         static_cast<unsigned>(area.height), LCT_RGB, 8) == 0;
}

}  // namespace shots
