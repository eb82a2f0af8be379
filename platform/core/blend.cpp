// The many-pixel forms of the blend rule. The loops are written branch-free over plain
// arrays (BlendPixelFast per pixel) so the compiler turns them into vector code.
#include "platform/core/blend.h"

#include <algorithm>
#include <cstring>

// The build's default optimisation does not vectorise loops of unknown length; these few
// loops are the hot path of every frame, so they get the full vectoriser, and a second
// copy for AVX2 chosen at load time where the processor has it. The loops they are made
// of are inlined into each copy, so each copy vectorises them for its own processor.
// ThreadSanitizer builds keep one copy: the load-time choice would run before the
// sanitizer's runtime is ready and crash every program.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define SELVANO_HOT_LOOP __attribute__((optimize("O3"), target_clones("avx2", "default")))
#define SELVANO_INLINE inline __attribute__((always_inline))
#else
#define SELVANO_HOT_LOOP
#define SELVANO_INLINE inline
#endif

namespace rt {
namespace {

// Source rows are looked at in chunks of this many pixels: a chunk with no pixel of
// partial alpha needs no arithmetic, only a choice between source and destination.
constexpr int kChunk = 8;

// Fills of at least this many bytes are done as one string store.
constexpr std::size_t kLargeFillBytes = std::size_t{1} << 16;

SELVANO_INLINE void BlendPixels(Color* __restrict dst, const Color* __restrict src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = BlendPixelFast(dst[i], src[i]);
}

// A chunk of pixels as one vector value; the compiler splits it into as many registers
// as the processor needs.
using Chunk = std::uint32_t __attribute__((vector_size(kChunk * sizeof(Color))));

// Chunks pass by reference only: as values they would depend on the calling convention
// of the processor each copy is built for.
SELVANO_INLINE void LoadChunk(Chunk& chunk, const Color* pixels) { std::memcpy(&chunk, pixels, sizeof chunk); }

SELVANO_INLINE void StoreChunk(Color* pixels, const Chunk& chunk) { std::memcpy(pixels, &chunk, sizeof chunk); }

SELVANO_INLINE bool AnyLane(const Chunk& chunk) {
  std::uint64_t words[sizeof(Chunk) / sizeof(std::uint64_t)];
  std::memcpy(words, &chunk, sizeof chunk);
  std::uint64_t any = 0;
  for (const std::uint64_t word : words) any |= word;
  return any != 0;
}

// Whether some pixel has an alpha of 1 to 254: only those plus one have a bit of 0xFE.
SELVANO_INLINE bool AnyPartial(const Chunk& alpha) {
  const Chunk middle = (alpha + 1) & (kOpaqueAlpha - 1);
  return AnyLane(middle);
}

SELVANO_INLINE bool AnyPartialAt(const Color* pixels) {
  Chunk source;
  LoadChunk(source, pixels);
  const Chunk alpha = source >> kAlphaShift;
  return AnyPartial(alpha);
}

SELVANO_HOT_LOOP void BlendRowLoop(Color* __restrict dst, const Color* __restrict src, int n) {
  BlendPixels(dst, src, n);
}

SELVANO_HOT_LOOP void BlendSpanLoop(Color* __restrict dst, int n, Color color) {
  for (int i = 0; i < n; ++i) dst[i] = BlendPixelFast(dst[i], color);
}

// Chunk by chunk: one without partial alpha is a choice between source and destination
// by mask (glyph pixels alternate too irregularly for branches); stretches of partial
// alpha (the soft edges of sprites) are blended together; the last few pixels of a row
// are blended one by one.
SELVANO_INLINE void DrawSourcePixels(Color* __restrict dst, const Color* __restrict src, int n) {
  int i = 0;
  while (i + kChunk <= n) {
    Chunk source;
    LoadChunk(source, src + i);
    const Chunk alpha = source >> kAlphaShift;
    if (AnyPartial(alpha)) {
      int end = i + kChunk;
      while (end + kChunk <= n && AnyPartialAt(src + end)) end += kChunk;
      BlendPixels(dst + i, src + i, end - i);
      i = end;
      continue;
    }
    if (AnyLane(alpha)) {
      const Chunk take = reinterpret_cast<Chunk>(alpha == kOpaqueAlpha);
      Chunk target;
      LoadChunk(target, dst + i);
      const Chunk result = (source & take) | (target & ~take);
      StoreChunk(dst + i, result);
    }
    i += kChunk;
  }
  if (i < n) BlendPixels(dst + i, src + i, n - i);
}

SELVANO_HOT_LOOP void DrawSourceRectLoop(Color* dst, std::ptrdiff_t dstStride, const Color* src,
                                         std::ptrdiff_t srcStride, int width, int height) {
  for (int y = 0; y < height; ++y, dst += dstStride, src += srcStride) DrawSourcePixels(dst, src, width);
}

SELVANO_HOT_LOOP void FillLoop(Color* __restrict dst, std::size_t n, Color color) {
  for (std::size_t i = 0; i < n; ++i) dst[i] = color;
}

// A large fill as one string store, which the processor writes without first reading
// the lines it overwrites (as memset does); a plain store loop runs at half that speed.
void LargeFill(Color* dst, std::size_t n, Color color) {
#if defined(__x86_64__) && defined(__GNUC__)
  asm volatile("rep stosl" : "+D"(dst), "+c"(n) : "a"(color) : "memory");
#else
  FillLoop(dst, n, color);
#endif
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
  if (n > 0) DrawSourceRectLoop(dst, 0, src, 0, n, 1);
}

void DrawSourceRect(Color* dst, std::ptrdiff_t dstStride, const Color* src, std::ptrdiff_t srcStride, int width,
                    int height) {
  if (width > 0 && height > 0) DrawSourceRectLoop(dst, dstStride, src, srcStride, width, height);
}

void FillPixels(Color* dst, std::size_t n, Color color) {
  const std::uint32_t low = color & 0xFFu;
  if (color == low * 0x01010101u) {
    std::memset(dst, static_cast<int>(low), n * sizeof(Color));
  } else if (n * sizeof(Color) >= kLargeFillBytes) {
    LargeFill(dst, n, color);
  } else {
    FillLoop(dst, n, color);
  }
}

}  // namespace rt
