// Small value types shared by the whole runtime and the game: handles, colours, points,
// and the number rules of the game (single precision, rounding ties to even, floor).
#pragma once

#include <cmath>
#include <cstdint>

namespace rt {

using Handle = std::int32_t;  // negative: an image; 0: the screen; -1: a failed image
using Color = std::uint32_t;  // 0xAARRGGBB, not premultiplied

inline constexpr Handle kScreen = 0;
inline constexpr Handle kFailedImage = -1;

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 720;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

// A point or rectangle in image pixels. Coordinates may be fractional: the runtime
// rounds them with RoundToInt, as every conversion of a game value does.
struct Point {
  double x = 0, y = 0;
};
struct Rect {  // both corners inclusive
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

enum class BoxKind { Line, Box, FilledBox };

// Conversion to an integer: round to nearest, a half going to the even neighbour.
inline std::int32_t RoundToInt(double v) {
  return static_cast<std::int32_t>(std::nearbyint(v));  // default FE_TONEAREST
}
// The integer part of a number: the largest whole number not above it.
inline double Floor(double v) { return std::floor(v); }

inline constexpr Color ClampComponent(int v) {
  return static_cast<Color>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
inline constexpr Color MakeRgba(int r, int g, int b, int a) {
  return (ClampComponent(a) << 24) | (ClampComponent(r) << 16) | (ClampComponent(g) << 8) |
         ClampComponent(b);
}
inline constexpr Color MakeRgb(int r, int g, int b) { return MakeRgba(r, g, b, 255); }

// A colour held in a single as its 32 bits read as a signed integer (0xFF00A800 is
// -16734208) turned back into a colour.
inline Color ColorFromSingle(float v) {
  return static_cast<Color>(static_cast<std::int32_t>(RoundToInt(v)));
}
inline float SingleFromColor(Color c) {
  return static_cast<float>(static_cast<std::int32_t>(c));
}

}  // namespace rt
