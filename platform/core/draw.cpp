// Drawing on one image: clipping to the image and the pixel geometry of each shape. The
// colour work itself is blend.h's.
#include "platform/core/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/blend.h"

namespace rt {
namespace {

using Long = std::int64_t;

inline bool Inside(const Image& image, Long x, Long y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

// floor(a / b) for b > 0.
inline Long FloorDiv(Long a, Long b) {
  const Long q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Blends `color` over the pixels x1..x2 (x1 <= x2) of row y, clipped.
void BlendHorizontal(Image& image, Long x1, Long x2, Long y, Color color) {
  if (y < 0 || y >= image.height()) return;
  x1 = std::max<Long>(x1, 0);
  x2 = std::min<Long>(x2, image.width() - 1);
  if (x1 > x2) return;
  BlendSpan(image.MutableRow(static_cast<int>(y)) + x1, static_cast<int>(x2 - x1 + 1), color);
}

void BlendVertical(Image& image, Long x, Long y1, Long y2, Color color) {
  if (x < 0 || x >= image.width() || IsInvisible(color)) return;
  y1 = std::max<Long>(y1, 0);
  y2 = std::min<Long>(y2, image.height() - 1);
  if (y1 > y2) return;
  Color* pixel = image.MutableRow(static_cast<int>(y1)) + x;
  if (IsOpaque(color)) {
    for (Long y = y1; y <= y2; ++y, pixel += image.width()) *pixel = color;
    return;
  }
  for (Long y = y1; y <= y2; ++y, pixel += image.width()) *pixel = BlendOne(*pixel, color);
}

inline void BlendAt(Image& image, Long x, Long y, Color color) {
  if (!Inside(image, x, y) || IsInvisible(color)) return;
  Color& pixel = image.MutableRow(static_cast<int>(y))[x];
  pixel = BlendOne(pixel, color);
}

// Half the width of row y of the filled ellipse (a, b: the radii plus one half), or -1
// where the row lies outside it.
Long EllipseHalfWidth(double a, double b, Long rows, Long y) {
  if (y < -rows || y > rows) return -1;
  const double yy = static_cast<double>(y) * static_cast<double>(y);
  // For a circle the subtraction is exact, so its rows come out symmetric and round.
  const double squared = (a == b) ? a * a - yy : a * a * (1.0 - yy / (b * b));
  const double half = std::floor(std::sqrt(std::max(squared, 0.0)));
  return static_cast<Long>(std::min(half, static_cast<double>(2 * Long{kCoordLimit})));
}

// One visited bit per pixel, for the flood fill.
class PixelSet {
 public:
  explicit PixelSet(const Image& image)
      : width_(image.width()), bits_((static_cast<std::size_t>(image.width()) * image.height() + 63) / 64, 0) {}
  bool Has(int x, int y) const {
    const std::size_t i = Index(x, y);
    return (bits_[i >> 6] >> (i & 63)) & 1u;
  }
  void Add(int x, int y) {
    const std::size_t i = Index(x, y);
    bits_[i >> 6] |= std::uint64_t{1} << (i & 63);
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_;
  std::vector<std::uint64_t> bits_;
};

}  // namespace

int PixelCoord(double v) {
  if (std::isnan(v)) return -kCoordLimit;
  const double kept = std::clamp(v, -static_cast<double>(kCoordLimit), static_cast<double>(kCoordLimit));
  // RoundToInt without a library call (this runs twice for every single pixel drawn):
  // adding 1.5 x 2^52 leaves no fraction bits, so the addition itself rounds to the
  // nearest whole number, ties to even, exactly as RoundToInt does for |v| < 2^51.
  constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52
  return static_cast<int>((kept + kRoundingShift) - kRoundingShift);
}

void FillImage(Image& image, Color color) {
  image.FillLater(color);
  image.opaque = IsOpaque(color);
}

void MakeColorTransparent(Image& image, Color color) {
  constexpr Color kRgbMask = 0x00FFFFFFu;
  const Color rgb = color & kRgbMask;
  bool any = false;
  for (Color& pixel : image.MutablePixels()) {
    const bool match = (pixel & kRgbMask) == rgb;
    any |= match;
    pixel = match ? rgb : pixel;
  }
  if (any) image.opaque = false;
}

void RefreshOpaque(Image& image) {
  const std::vector<Color>& pixels = image.pixels();
  image.opaque = std::all_of(pixels.begin(), pixels.end(), IsOpaque);
}

void PlotPixel(Image& image, int x, int y, Color color) { BlendAt(image, x, y, color); }

void DrawLine(Image& image, int x1, int y1, int x2, int y2, Color color) {
  Long ax = x1, ay = y1, bx = x2, by = y2;
  const Long spanX = bx > ax ? bx - ax : ax - bx;
  const Long spanY = by > ay ? by - ay : ay - by;
  if (spanX >= spanY) {
    // One pixel per column: the row of the exact line rounded, halves downwards.
    if (bx < ax) std::swap(ax, bx), std::swap(ay, by);
    if (ay == by) return BlendHorizontal(image, ax, bx, ay, color);
    const Long dx = bx - ax, dy = by - ay;
    const Long from = std::max<Long>(ax, 0), to = std::min<Long>(bx, image.width() - 1);
    for (Long x = from; x <= to; ++x) BlendAt(image, x, ay + FloorDiv(2 * (x - ax) * dy + dx, 2 * dx), color);
  } else {
    // One pixel per row: the column of the exact line rounded, halves to the right.
    if (by < ay) std::swap(ax, bx), std::swap(ay, by);
    if (ax == bx) return BlendVertical(image, ax, ay, by, color);
    const Long dx = bx - ax, dy = by - ay;
    const Long from = std::max<Long>(ay, 0), to = std::min<Long>(by, image.height() - 1);
    for (Long y = from; y <= to; ++y) BlendAt(image, ax + FloorDiv(2 * (y - ay) * dx + dy, 2 * dy), y, color);
  }
}

void DrawBox(Image& image, int x1, int y1, int x2, int y2, Color color) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  BlendHorizontal(image, x1, x2, y1, color);
  if (y2 == y1) return;
  BlendHorizontal(image, x1, x2, y2, color);
  BlendVertical(image, x1, Long{y1} + 1, Long{y2} - 1, color);
  if (x2 != x1) BlendVertical(image, x2, Long{y1} + 1, Long{y2} - 1, color);
}

void FillBox(Image& image, int x1, int y1, int x2, int y2, Color color) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const int from = std::max(y1, 0), to = std::min(y2, image.height() - 1);
  for (int y = from; y <= to; ++y) BlendHorizontal(image, x1, x2, y, color);
}

void DrawEllipse(Image& image, int cx, int cy, double rx, double ry, Color color) {
  if (!(rx >= 0 && ry >= 0) || IsInvisible(color)) return;
  const double a = rx + 0.5, b = ry + 0.5;
  const Long rows = static_cast<Long>(std::min(std::floor(b), static_cast<double>(2 * Long{kCoordLimit})));
  const Long from = std::max<Long>(-rows, -Long{cy});
  const Long to = std::min<Long>(rows, Long{image.height()} - 1 - cy);
  for (Long y = from; y <= to; ++y) {
    const Long half = EllipseHalfWidth(a, b, rows, y);
    const Long neighbour = std::min(EllipseHalfWidth(a, b, rows, y - 1), EllipseHalfWidth(a, b, rows, y + 1));
    // The outline pixels of this row are those whose upper or lower neighbour lies
    // outside the shape, and the two ends.
    const Long inner = std::min(neighbour + 1, half);
    if (inner <= 0) {
      BlendHorizontal(image, cx - half, cx + half, cy + y, color);
    } else {
      BlendHorizontal(image, cx - half, cx - inner, cy + y, color);
      BlendHorizontal(image, cx + inner, cx + half, cy + y, color);
    }
  }
}

void FloodFill(Image& image, int x, int y, Color fill, Color border) {
  if (!Inside(image, x, y) || image.row(y)[x] == border) return;
  PixelSet done(image);
  const auto open = [&](int px, int py) { return !done.Has(px, py) && image.row(py)[px] != border; };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right + 1 < image.width() && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) done.Add(px, sy);
    BlendSpan(image.MutableRow(sy) + left, right - left + 1, fill);
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= image.height()) continue;
      for (int px = left; px <= right; ++px) {
        if (!open(px, ny)) continue;
        seeds.emplace_back(px, ny);
        while (px + 1 <= right && open(px + 1, ny)) ++px;
      }
    }
  }
}

void BlitCell(Image& target, const Image& source, int x, int y, int sx1, int sy1, int sx2, int sy2) {
  if (sx2 < sx1) std::swap(sx1, sx2);
  if (sy2 < sy1) std::swap(sy1, sy2);
  // Keep to the part of the cell that exists in the source, then to the target.
  Long tx = x, ty = y;
  Long left = sx1, top = sy1;
  const Long right = std::min<Long>(sx2, source.width() - 1), bottom = std::min<Long>(sy2, source.height() - 1);
  if (left < 0) tx -= left, left = 0;
  if (top < 0) ty -= top, top = 0;
  if (tx < 0) left -= tx, tx = 0;
  if (ty < 0) top -= ty, ty = 0;
  const Long width = std::min(right - left + 1, Long{target.width()} - tx);
  const Long height = std::min(bottom - top + 1, Long{target.height()} - ty);
  if (width <= 0 || height <= 0) return;
  if (source.opaque) {
    // The copy covers the whole rectangle, so a fill still pending under it is skipped.
    Color* to = target.MutableRectAfterFill(static_cast<int>(tx), static_cast<int>(ty), static_cast<int>(width),
                                            static_cast<int>(height));
    for (Long row = 0; row < height; ++row, to += target.width()) {
      std::memcpy(to, source.row(static_cast<int>(top + row)) + left, static_cast<std::size_t>(width) * sizeof(Color));
    }
    return;
  }
  DrawSourceRect(target.MutableRow(static_cast<int>(ty)) + tx, target.width(), source.row(static_cast<int>(top)) + left,
                 source.width(), static_cast<int>(width), static_cast<int>(height));
}

void BlitWhole(Image& target, const Image& source, int x, int y) {
  BlitCell(target, source, x, y, 0, 0, source.width() - 1, source.height() - 1);
}

void BlitStretched(Image& target, const Image& source, int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const Long width = Long{x2} - x1 + 1, height = Long{y2} - y1 + 1;
  const Long left = std::max(x1, 0), right = std::min(x2, target.width() - 1);
  const Long top = std::max(y1, 0), bottom = std::min(y2, target.height() - 1);
  if (left > right || top > bottom || source.width() <= 0 || source.height() <= 0) return;
  // Source column under the centre of each target column: floor((i + 1/2) * w / W).
  std::vector<int> columns(static_cast<std::size_t>(right - left + 1));
  for (Long tx = left; tx <= right; ++tx) {
    columns[static_cast<std::size_t>(tx - left)] = static_cast<int>((2 * (tx - x1) + 1) * source.width() / (2 * width));
  }
  std::vector<Color> line(columns.size());
  Long gatheredRow = -1;
  for (Long ty = top; ty <= bottom; ++ty) {
    const Long sy = (2 * (ty - y1) + 1) * source.height() / (2 * height);
    if (sy != gatheredRow) {
      const Color* from = source.row(static_cast<int>(sy));
      for (std::size_t i = 0; i < columns.size(); ++i) line[i] = from[columns[i]];
      gatheredRow = sy;
    }
    Color* to = target.MutableRow(static_cast<int>(ty)) + left;
    if (source.opaque) {
      std::memcpy(to, line.data(), line.size() * sizeof(Color));
    } else {
      DrawSourceRow(to, line.data(), static_cast<int>(line.size()));
    }
  }
}

}  // namespace rt
