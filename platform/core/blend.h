// How one colour is drawn over another: source-over on non-premultiplied 0xAARRGGBB
// pixels, in integers. BlendPixel is the rule itself; the row and span functions apply
// it to many pixels at once (vectorised, bit-identical to BlendPixel).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/types.h"

namespace rt {

inline constexpr std::uint32_t kAlphaShift = 24;
inline constexpr std::uint32_t kOpaqueAlpha = 255;

constexpr std::uint32_t AlphaOf(Color c) { return c >> kAlphaShift; }
constexpr bool IsOpaque(Color c) { return AlphaOf(c) == kOpaqueAlpha; }
constexpr bool IsInvisible(Color c) { return AlphaOf(c) == 0; }

// v / 255 rounded to nearest, exact for 0 <= v <= 255 * 255 (a half never occurs, 255
// being odd).
constexpr std::uint32_t Div255(std::uint32_t v) {
  const std::uint32_t t = v + 128;
  return (t + (t >> 8)) >> 8;
}

// The blend rule. With sa and da the source and destination alphas:
//   weight of the destination  dw = round(da * (255 - sa) / 255)
//   resulting alpha            oa = sa + dw
//   each colour channel        c  = floor((sc * sa + dc * dw + floor(oa / 2)) / oa)
// i.e. the channel is the alpha-weighted mean rounded to nearest, halves rounding up.
// Source alpha 0 returns the destination unchanged (whatever its colour), source alpha
// 255 returns the source, and a destination of alpha 255 stays of alpha 255.
constexpr Color BlendPixel(Color dst, Color src) {
  const std::uint32_t sa = AlphaOf(src);
  if (sa == 0) return dst;
  if (sa == kOpaqueAlpha) return src;
  const std::uint32_t dw = Div255(AlphaOf(dst) * (kOpaqueAlpha - sa));
  const std::uint32_t oa = sa + dw;
  Color out = oa << kAlphaShift;
  for (std::uint32_t shift = 0; shift < kAlphaShift; shift += 8) {
    const std::uint32_t sc = (src >> shift) & 0xFFu;
    const std::uint32_t dc = (dst >> shift) & 0xFFu;
    out |= ((sc * sa + dc * dw + oa / 2) / oa) << shift;
  }
  return out;
}

// BlendPixel computed without branches or integer division, as the vector loops do it.
// The numerator of a channel is below 2^17 and the divisor a whole number up to 255, so
// the float quotient is either exact (a whole result) or at least 1/255 away from the
// next whole number, far more than its rounding error: truncating it gives exactly the
// integer quotient. Signed conversions both ways: unsigned ones have no vector form.
inline Color BlendPixelFast(Color dst, Color src) {
  const std::uint32_t sa = src >> kAlphaShift;
  const std::uint32_t da = dst >> kAlphaShift;
  const std::uint32_t dw = Div255(da * (kOpaqueAlpha - sa));
  const std::uint32_t oa = sa + dw;
  const std::uint32_t half = oa >> 1;
  const float divisor = static_cast<float>(static_cast<std::int32_t>(oa + (oa == 0)));
  const auto channel = [&](std::uint32_t shift) {
    const auto numerator = static_cast<std::int32_t>(((src >> shift) & 0xFFu) * sa + ((dst >> shift) & 0xFFu) * dw + half);
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<float>(numerator) / divisor));
  };
  const Color out = (oa << kAlphaShift) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
  const std::uint32_t keep = 0u - static_cast<std::uint32_t>(sa == 0);  // all ones or zero
  return (dst & keep) | (out & ~keep);
}

// BlendPixel for one pixel at a time: the common cases (invisible, opaque, an opaque
// destination) without any division.
[[gnu::always_inline]] inline Color BlendOne(Color dst, Color src) {
  const std::uint32_t sa = AlphaOf(src);
  if (sa == 0) return dst;
  if (sa == kOpaqueAlpha) return src;
  if (!IsOpaque(dst)) return BlendPixelFast(dst, src);
  // Over an opaque pixel dw = 255 - sa and oa = 255: each channel is a rounded /255.
  // Red and blue go together, 16 bits apart: no sum or rounding carries between them.
  constexpr Color kRedBlue = 0x00FF00FFu;
  const std::uint32_t dw = kOpaqueAlpha - sa;
  const Color redBlue = (src & kRedBlue) * sa + (dst & kRedBlue) * dw + 0x00800080u;
  const Color green = ((src >> 8) & 0xFFu) * sa + ((dst >> 8) & 0xFFu) * dw + 0x80u;
  return (kOpaqueAlpha << kAlphaShift) | (((redBlue + ((redBlue >> 8) & kRedBlue)) >> 8) & kRedBlue) |
         ((((green + (green >> 8)) >> 8) & 0xFFu) << 8);
}

// dst[i] = BlendPixel(dst[i], src[i]) for every i < n.
void BlendRow(Color* dst, const Color* src, int n);
// dst[i] = BlendPixel(dst[i], color) for every i < n (opaque and invisible colours fast).
void BlendSpan(Color* dst, int n, Color color);
// The same as BlendRow, faster for sources made mostly of invisible and opaque pixels
// (sprites, glyphs): stretches of those are skipped or copied without blending.
void DrawSourceRow(Color* dst, const Color* src, int n);
// DrawSourceRow for each row of a width x height rectangle; strides in pixels.
void DrawSourceRect(Color* dst, std::ptrdiff_t dstStride, const Color* src, std::ptrdiff_t srcStride, int width,
                    int height);
// dst[i] = color for every i < n, without blending.
void FillPixels(Color* dst, std::size_t n, Color color);

}  // namespace rt
