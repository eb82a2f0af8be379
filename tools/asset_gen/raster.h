// Colours and the floating-point canvas the asset pictures are painted on, and PNG
// encoding. The whole generator keeps to +, -, *, /, sqrt and floor, which IEEE makes
// exact everywhere, so the pictures come out byte-identical on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb Mix(Rgb a, Rgb b, double t) { return a + (b - a) * t; }
// 0xRRGGBB to channel values 0..1.
Rgb Hex(std::uint32_t rgb);
double Luma(Rgb c);

double Clamp01(double v);
double Clamp(double v, double lo, double hi);
// 0 below `lo`, 1 above `hi`, a smooth cubic between.
double SmoothStep(double lo, double hi, double v);

// Straight-alpha pixel store with source-over compositing. Values may exceed 1 while
// painting (light is added up); they are clamped when the picture is quantised.
class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb color(int x, int y) const { return color_[Index(x, y)]; }
  double alpha(int x, int y) const { return alpha_[Index(x, y)]; }
  void Set(int x, int y, Rgb c, double a);
  // Source-over: `c` with opacity `a` on top of what is there. Ignores points outside.
  void Over(int x, int y, Rgb c, double a);
  // Adds light (opaque pictures only: the alpha is left alone). Ignores points outside.
  void AddLight(int x, int y, Rgb c);
  // Every pixel times `k` (colour only).
  void Scale(int x, int y, double k);
  // Draws `src` with its top-left corner at (left, top), source-over.
  void Draw(const Canvas& src, int left, int top);

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  int width_;
  int height_;
  std::vector<Rgb> color_;
  std::vector<double> alpha_;
};

// Quantises to 8-bit RGBA rows. `dither` adds a fixed 4 x 4 ordered pattern below one
// step, which keeps the dark gradients of the space pictures free of bands.
std::vector<unsigned char> ToRgba8(const Canvas& canvas, bool dither);
// PNG file bytes of 8-bit RGBA rows; throws std::runtime_error when encoding fails.
std::vector<unsigned char> EncodePng(const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace assetgen
