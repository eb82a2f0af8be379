// Canvas compositing, quantisation and PNG encoding for the asset generator.
#include "tools/asset_gen/raster.h"

#include <lodepng.h>

#include <cmath>
#include <stdexcept>

namespace assetgen {

Rgb Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// A weighted sum using the Rec. 601 luma weights. For channels in 0..1, the result stays in 0..1.
double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

double SmoothStep(double lo, double hi, double v) {
  const double t = Clamp01((v - lo) / (hi - lo));
  return t * t * (3 - 2 * t);
}

// Pixels start black and fully transparent. The pixel count is computed in size_t.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      color_(static_cast<std::size_t>(width) * height),
      alpha_(static_cast<std::size_t>(width) * height, 0.0) {}

// Replaces both colour and alpha outright, with no blending.
void Canvas::Set(int x, int y, Rgb c, double a) {
  if (!Inside(x, y)) return;
  color_[Index(x, y)] = c;
  alpha_[Index(x, y)] = a;
}

void Canvas::Over(int x, int y, Rgb c, double a) {
  if (!Inside(x, y) || a <= 0) return;
  const std::size_t i = Index(x, y);
  // Straight-alpha source-over: the old pixel keeps alpha × (1 − a) of its weight. For example, a
  // = 0.5 over an opaque pixel gives below = 0.5, out = 1 and the average of the two colours. The
  // early return for a ≤ 0 keeps out above zero for the division.
  const double below = alpha_[i] * (1 - a);
  const double out = a + below;
  color_[i] = (c * a + color_[i] * below) * (1 / out);
  alpha_[i] = out;
}

void Canvas::AddLight(int x, int y, Rgb c) {
  if (!Inside(x, y)) return;
  color_[Index(x, y)] = color_[Index(x, y)] + c;
}

// Scales the colour of this one pixel only; its alpha is unchanged.
void Canvas::Scale(int x, int y, double k) {
  if (!Inside(x, y)) return;
  color_[Index(x, y)] = color_[Index(x, y)] * k;
}

// Every source pixel goes through Over. Fully transparent source pixels leave the target
// untouched, and any part beyond the target's edges is dropped.
void Canvas::Draw(const Canvas& src, int left, int top) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) Over(left + x, top + y, src.color(x, y), src.alpha(x, y));
}

namespace {

// The standard 4 × 4 Bayer ordered-dither matrix, holding each of 0..15 once.
constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Clamps before scaling, then adds the offset and floors, so an offset of 0.5 rounds to the
// nearest level.
unsigned char Quantise(double v, double offset) {
  const double scaled = Clamp01(v) * 255.0 + offset;
  const int q = static_cast<int>(std::floor(scaled));
  return static_cast<unsigned char>(q < 0 ? 0 : (q > 255 ? 255 : q));
}

}  // namespace

std::vector<unsigned char> ToRgba8(const Canvas& canvas, bool dither) {
  std::vector<unsigned char> out(static_cast<std::size_t>(canvas.width()) * canvas.height() * 4);
  std::size_t i = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x, i += 4) {
      const unsigned char a = Quantise(canvas.alpha(x, y), 0.5);
      // A fully transparent pixel is written as all zero, whatever colour the canvas holds there.
      if (a == 0) {
        out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
        continue;
      }
      // The dither offsets (k + 0.5) / 16 average 0.5, so the mean level matches plain rounding. A
      // value 0.3 of a step above a level rounds up only where k ≥ 11, which is 5 of the 16
      // pixels.
      const double offset = dither ? (kBayer4[y & 3][x & 3] + 0.5) / 16.0 : 0.5;
      const Rgb c = canvas.color(x, y);
      out[i] = Quantise(c.r, offset);
      out[i + 1] = Quantise(c.g, offset);
      out[i + 2] = Quantise(c.b, offset);
      out[i + 3] = a;
    }
  }
  return out;
}

std::vector<unsigned char> EncodePng(const std::vector<unsigned char>& rgba, int width, int height) {
  std::vector<unsigned char> png;
  // The rows are RGBA at 8 bits per channel, top row first, which is lodepng::encode's default
  // format.
  const unsigned error = lodepng::encode(png, rgba, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (error != 0) throw std::runtime_error(std::string("PNG encoding failed: ") + lodepng_error_text(error));
  return png;
}

}  // namespace assetgen
