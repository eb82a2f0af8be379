// The headers of a Windows bitmap file read and checked field by field: what image_bmp.cpp
// needs to unpack its pixels, or nothing when a field is out of range or the headers do
// not fit in the file. Nothing here allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rt::bmp {

enum class Encoding {
  kIndexed,  // 1, 4 or 8 bits a pixel, each an index into the palette
  kRle8,     // run-length coded 8-bit indices
  kRle4,     // run-length coded 4-bit indices
  kMasked,   // 16, 24 or 32 bits a pixel, each channel a contiguous group of bits
};

// One channel of a masked pixel: (pixel & mask) >> shift, `bits` wide; no bits means
// the channel is absent (alpha only: the pixel is opaque).
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
};

// Palette entries as red, green, blue, alpha. Entries the file does not give are opaque
// black, so an index past the file's palette is black, never left-over memory.
using Palette = std::array<std::array<unsigned char, 4>, 256>;

struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive; topDown tells the order of the rows
  bool topDown = false;
  int bitsPerPixel = 0;
  Encoding encoding = Encoding::kIndexed;
  std::array<Channel, 4> channels{};  // red, green, blue, alpha (kMasked)
  // A 32-bit uncompressed pixel of the 40-byte header keeps its alpha in its fourth
  // byte, but writers that mean no alpha leave that byte 0: such a picture, whose every
  // pixel has alpha 0, is opaque.
  bool opaqueWhenAllAlphaZero = false;
  Palette palette{};
  std::size_t pixelOffset = 0;  // where the pixel rows or the RLE stream begin
};

// The layout described by the file and info headers of `bytes` (which start "BM"). The
// size is not checked against the image limits here, nor whether the pixel rows are all
// in the file.
std::optional<Layout> ReadLayout(const std::vector<unsigned char>& bytes);

// A channel value of `bits` bits widened (bits below 8, by repeating its bits, so that
// full scale stays full scale) or narrowed (above 8) to 8 bits.
unsigned char ToEightBits(std::uint32_t value, int bits);

}  // namespace rt::bmp
