// The image's pixels kept at its size, and its pending fill.
#include "platform/core/image.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/blend.h"

namespace rt {
namespace {

// Multiplies in std::size_t, so a large but valid pair of sides cannot overflow int; a negative
// side throws before any vector is sized.
std::size_t PixelCount(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("an image side is negative");
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(PixelCount(width, height), fill) {}

Image::Image(int width, int height, std::vector<Color> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // Checked after the move; a mismatch throws from the constructor, so no image whose pixel count
  // differs from its size is made.
  if (pixels_.size() != PixelCount(width, height)) throw std::invalid_argument("pixels not of the image's size");
}

void Image::ReplacePixels(std::span<const Color> pixels) {
  if (pixels.size() != pixels_.size()) throw std::invalid_argument("pixels not of the image's size");
  // The pending fill is dropped rather than done, since every pixel is overwritten below; the size
  // check comes first, so a throw leaves the fill and the change count as they were.
  hasPendingFill_ = false;
  ++changes_;
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

// Fills every pixel outside the rectangle in runs. With width 10 and the rectangle (2, 1, 3, 2),
// the first run covers pixels 0..11, the loop's single row 15..21, and the last run 25 to the end;
// a zero or negative w or h fills the whole image.
void Image::FillAround(int x, int y, int w, int h) const {
  Color* const p = pixels_.data();
  const std::size_t size = pixels_.size();
  hasPendingFill_ = false;
  if (w <= 0 || h <= 0) {
    FillPixels(p, size, pendingFill_);
    return;
  }
  // What lies right of one row of the rectangle and left of the next is one run.
  FillPixels(p, Offset(y) + static_cast<std::size_t>(x), pendingFill_);
  for (int r = y; r < y + h - 1; ++r) {
    FillPixels(p + Offset(r) + x + w, static_cast<std::size_t>(width_ - w), pendingFill_);
  }
  const std::size_t end = Offset(y + h - 1) + static_cast<std::size_t>(x + w);
  FillPixels(p + end, size - end, pendingFill_);
}

Color* Image::MutableRectAfterFill(int x, int y, int w, int h) {
  if (hasPendingFill_) FillAround(x, y, w, h);
  ++changes_;
  return pixels_.data() + Offset(y) + x;
}

}  // namespace rt
