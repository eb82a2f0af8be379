// The many-pixel forms of the blend rule. The loops are written branch-free over plain
// arrays so the compiler turns them into vector code; the channel division by the
// resulting alpha is done in float, which is exact here (see BlendLane).
#include "platform/core/blend.h"

#include <algorithm>
#include <cstring>

// The build's default optimisation does not vectorise loops of unknown length; these few
// loops are the hot path of every frame, so they get the full vectoriser, and a second
// copy for AVX2 chosen at load time where the processor has it.
#if defined(__GNUC__) && !defined(__clang__)
#define SELVANO_HOT_LOOP __attribute__((optimize("O3"), target_clones("avx2", "default")))
#else
#define SELVANO_HOT_LOOP
#endif

namespace rt {
namespace {

// BlendPixel without branches. The numerator of a channel is below 2^17 and the alpha a
// whole number up to 255, so the float quotient is either exact (a whole result) or at
// least 1/255 away from the next whole number, far more than its rounding error:
// truncating it gives exactly the integer quotient.
inline Color BlendLane(Color d, Color s) {
  const std::uint32_t sa = s >> kAlphaShift;
  const std::uint32_t da = d >> kAlphaShift;
  const std::uint32_t dw = Div255(da * (kOpaqueAlpha - sa));
  const std::uint32_t oa = sa + dw;
  const std::uint32_t half = oa >> 1;
  const float divisor = static_cast<float>(static_cast<std::int32_t>(oa + (oa == 0)));
  // Signed conversions both ways: unsigned ones have no vector instruction.
  const auto channel = [&](std::uint32_t shift) {
    const auto numerator = static_cast<std::int32_t>(((s >> shift) & 0xFFu) * sa + ((d >> shift) & 0xFFu) * dw + half);
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<float>(numerator) / divisor));
  };
  const std::uint32_t r = channel(16);
  const std::uint32_t g = channel(8);
  const std::uint32_t b = channel(0);
  const Color out = (oa << kAlphaShift) | (r << 16) | (g << 8) | b;
  const std::uint32_t keep = 0u - static_cast<std::uint32_t>(sa == 0);  // all ones or zero
  return (d & keep) | (out & ~keep);
}

SELVANO_HOT_LOOP void BlendRowLoop(Color* __restrict dst, const Color* __restrict src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = BlendLane(dst[i], src[i]);
}

SELVANO_HOT_LOOP void BlendSpanLoop(Color* __restrict dst, int n, Color color) {
  for (int i = 0; i < n; ++i) dst[i] = BlendLane(dst[i], color);
}

SELVANO_HOT_LOOP void FillLoop(Color* __restrict dst, std::size_t n, Color color) {
  for (std::size_t i = 0; i < n; ++i) dst[i] = color;
}

}  // namespace

void BlendRow(Color* dst, const Color* src, int n) {
  if (n > 0) BlendRowLoop(dst, src, n);
}

void BlendSpan(Color* dst, int n, Color color) {
  if (n <= 0 || IsInvisible(color)) return;
  if (IsOpaque(color)) {
    FillPixels(dst, static_cast<std::size_t>(n), color);
  } else {
    BlendSpanLoop(dst, n, color);
  }
}

void DrawSourceRow(Color* dst, const Color* src, int n) {
  int i = 0;
  while (i < n) {
    const std::uint32_t alpha = AlphaOf(src[i]);
    int end = i + 1;
    if (alpha == 0) {
      while (end < n && IsInvisible(src[end])) ++end;
    } else if (alpha == kOpaqueAlpha) {
      while (end < n && IsOpaque(src[end])) ++end;
      std::memcpy(dst + i, src + i, static_cast<std::size_t>(end - i) * sizeof(Color));
    } else {
      while (end < n && !IsInvisible(src[end]) && !IsOpaque(src[end])) ++end;
      BlendRowLoop(dst + i, src + i, end - i);
    }
    i = end;
  }
}

void FillPixels(Color* dst, std::size_t n, Color color) {
  const std::uint32_t low = color & 0xFFu;
  if (color == low * 0x01010101u) {
    std::memset(dst, static_cast<int>(low), n * sizeof(Color));
  } else {
    FillLoop(dst, n, color);
  }
}

}  // namespace rt
