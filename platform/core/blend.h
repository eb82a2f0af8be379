// How one colour is drawn over another: source-over on non-premultiplied 0xAARRGGBB
// pixels, in integers. BlendPixel is the rule itself; the row and span functions apply
// it to many pixels at once (vectorised, bit-identical to BlendPixel).
#pragma once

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

// dst[i] = BlendPixel(dst[i], src[i]) for every i < n; no run detection.
void BlendRow(Color* dst, const Color* src, int n);
// dst[i] = BlendPixel(dst[i], color) for every i < n (opaque and invisible colours fast).
void BlendSpan(Color* dst, int n, Color color);
// Draws a source row over dst: runs of alpha 0 are skipped, runs of alpha 255 copied,
// only the rest blended. Same result as BlendRow.
void DrawSourceRow(Color* dst, const Color* src, int n);
// dst[i] = color for every i < n, without blending.
void FillPixels(Color* dst, std::size_t n, Color color);

}  // namespace rt
