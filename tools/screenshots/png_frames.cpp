// Frames to PNG: the colour channels of 0xAARRGGBB pixels, alpha dropped.
#include "tools/screenshots/png_frames.h"

#include <lodepng.h>

#include <cstdint>
#include <vector>

namespace shots {

namespace {

constexpr int kChannels = 3;

unsigned Channel(rt::Color c, int shift) { return (c >> shift) & 0xFFu; }

std::vector<unsigned char> FullSize(const rt::Image& frame) {
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(frame.width) * frame.height * kChannels);
  for (int y = 0; y < frame.height; ++y) {
    const rt::Color* row = frame.row(y);
    for (int x = 0; x < frame.width; ++x) {
      for (int shift : {16, 8, 0}) rgb.push_back(static_cast<unsigned char>(Channel(row[x], shift)));
    }
  }
  return rgb;
}

std::vector<unsigned char> HalfSize(const rt::Image& frame) {
  std::vector<unsigned char> rgb;
  const int width = frame.width / 2, height = frame.height / 2;
  rgb.reserve(static_cast<std::size_t>(width) * height * kChannels);
  for (int y = 0; y < height; ++y) {
    const rt::Color* upper = frame.row(2 * y);
    const rt::Color* lower = frame.row(2 * y + 1);
    for (int x = 0; x < width; ++x) {
      for (int shift : {16, 8, 0}) {
        const unsigned sum = Channel(upper[2 * x], shift) + Channel(upper[2 * x + 1], shift) +
                             Channel(lower[2 * x], shift) + Channel(lower[2 * x + 1], shift);
        rgb.push_back(static_cast<unsigned char>((sum + 2) / 4));
      }
    }
  }
  return rgb;
}

}  // namespace

bool WriteFramePng(const rt::Image& frame, const std::string& path, bool halfSize) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  const std::vector<unsigned char> rgb = halfSize ? HalfSize(frame) : FullSize(frame);
  const unsigned width = static_cast<unsigned>(halfSize ? frame.width / 2 : frame.width);
  const unsigned height = static_cast<unsigned>(halfSize ? frame.height / 2 : frame.height);
  return lodepng::encode(path, rgb, width, height, LCT_RGB, 8) == 0;
}

}  // namespace shots
