// Windows bitmap files, decoded here rather than by a library: the format is simple, and
// this way every field is checked (image_bmp_header.cpp) and every pixel of the picture
// comes from the file or from a stated rule, never from memory the decoder did not write.
// The rules where a file leaves a pixel open: an index past the palette is opaque black;
// a pixel an RLE stream skips (by a delta or an early end of line or of the bitmap) takes
// index 0, the palette's first colour, as ImageMagick gives it; RLE pixels past the end
// of a row are dropped.
#include <algorithm>
#include <cstdint>

#include "platform/core/image_bmp_header.h"
#include "platform/core/image_decoders.h"
#include "platform/core/image_file.h"

namespace rt {
namespace {

using bmp::Encoding;
using bmp::Layout;

constexpr std::size_t kRgbaChannels = 4;
constexpr std::size_t kAlpha = 3;
constexpr unsigned char kOpaque = 255;
// The escapes of an RLE stream: a count of 0 followed by one of these, or by the number
// of pixels stored as they are (3 to 255).
constexpr unsigned kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2;

// The first pixel of the picture's row that the file stores as row `stored`: the first
// row stored is the bottom one, unless the file is top-down.
std::size_t RowStart(const Layout& layout, std::int64_t stored) {
  const std::int64_t row = layout.topDown ? stored : layout.height - 1 - stored;
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(layout.width);
}

// Uncompressed rows, each padded to a multiple of 4 bytes. A file that ends before its
// last pixel is refused (the last row's padding may be missing).
bool UnpackRows(const std::vector<unsigned char>& bytes, const Layout& layout, std::vector<unsigned char>& rgba) {
  const auto width = static_cast<std::uint64_t>(layout.width);
  const auto bits = static_cast<std::uint64_t>(layout.bitsPerPixel);
  const std::uint64_t stride = (width * bits + 31) / 32 * 4;
  const std::uint64_t needed = stride * static_cast<std::uint64_t>(layout.height - 1) + (width * bits + 7) / 8;
  if (needed > bytes.size() - layout.pixelOffset) return false;
  rgba.resize(static_cast<std::size_t>(width * static_cast<std::uint64_t>(layout.height)) * kRgbaChannels);
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bits / 8);
  const unsigned indexMask = bits <= 8 ? (1u << bits) - 1 : 0;
  for (std::int64_t y = 0; y < layout.height; ++y) {
    const unsigned char* row = &bytes[layout.pixelOffset + static_cast<std::size_t>(stride) * static_cast<std::size_t>(y)];
    unsigned char* out = &rgba[RowStart(layout, y) * kRgbaChannels];
    for (std::size_t x = 0; x < width; ++x, out += kRgbaChannels) {
      if (layout.encoding == Encoding::kIndexed) {
        const std::size_t bit = x * bits;
        const unsigned index = row[bit / 8] >> (8 - bits - bit % 8) & indexMask;
        std::copy_n(layout.palette[index].begin(), kRgbaChannels, out);
        continue;
      }
      std::uint32_t pixel = 0;
      for (std::size_t i = bytesPerPixel; i-- > 0;) pixel = pixel << 8 | row[x * bytesPerPixel + i];
      for (std::size_t c = 0; c < kRgbaChannels; ++c) {
        const bmp::Channel& channel = layout.channels[c];
        out[c] = channel.bits == 0 ? kOpaque : bmp::ToEightBits((pixel & channel.mask) >> channel.shift, channel.bits);
      }
    }
  }
  return true;
}

// An RLE8 or RLE4 stream into `indices` (the picture's size, all 0 beforehand). A stream
// ends at its end-of-bitmap escape or at the end of its last row; one that runs out of
// bytes before that, or moves outside the picture, is refused.
bool UnpackRle(const std::vector<unsigned char>& bytes, const Layout& layout, std::vector<unsigned char>& indices) {
  const bool four = layout.encoding == Encoding::kRle4;
  std::size_t at = layout.pixelOffset;
  std::int64_t x = 0, y = 0;
  const auto left = [&] { return bytes.size() - at; };
  // `count` pixels at (x, y), the i-th of them indexOf(i); those past the row's end dropped.
  const auto put = [&](std::int64_t count, auto indexOf) {
    const std::int64_t kept = std::min(count, layout.width - x);
    unsigned char* out = indices.data() + RowStart(layout, y) + static_cast<std::size_t>(x);
    for (std::int64_t i = 0; i < kept; ++i) out[i] = indexOf(static_cast<std::size_t>(i));
    x += kept;
  };
  const auto nibble = [](unsigned char byte, std::size_t i) {
    return static_cast<unsigned char>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
  };
  while (true) {
    if (left() < 2) return false;
    const unsigned count = bytes[at], code = bytes[at + 1];
    at += 2;
    if (count > 0) {
      const auto value = static_cast<unsigned char>(code);
      put(count, [&](std::size_t i) { return four ? nibble(value, i) : value; });
    } else if (code == kEndOfLine) {
      x = 0;
      if (++y == layout.height) return true;
    } else if (code == kEndOfBitmap) {
      return true;
    } else if (code == kDelta) {
      if (left() < 2) return false;
      x += bytes[at];
      y += bytes[at + 1];
      at += 2;
      if (x > layout.width || y >= layout.height) return false;
    } else {
      const std::size_t stored = four ? (code + 1) / 2 : code;
      if (left() < stored) return false;
      const unsigned char* data = &bytes[at];
      put(code, [&](std::size_t i) { return four ? nibble(data[i / 2], i) : data[i]; });
      at += std::min(left(), (stored + 1) / 2 * 2);  // each such run is padded to whole 16-bit words
    }
  }
}

}  // namespace

std::optional<Image> DecodeBmp(const std::vector<unsigned char>& bytes, ImageFileProblem& why) {
  const auto layout = bmp::ReadLayout(bytes);
  if (!layout || !FitsImageLimits(layout->width, layout->height, why)) return std::nullopt;
  const std::size_t pixels = static_cast<std::size_t>(layout->width) * static_cast<std::size_t>(layout->height);
  std::vector<unsigned char> rgba;
  if (layout->encoding == Encoding::kRle8 || layout->encoding == Encoding::kRle4) {
    std::vector<unsigned char> indices(pixels, 0);
    if (!UnpackRle(bytes, *layout, indices)) return std::nullopt;
    rgba.resize(pixels * kRgbaChannels);
    for (std::size_t i = 0; i < pixels; ++i) {
      std::copy_n(layout->palette[indices[i]].begin(), kRgbaChannels, &rgba[i * kRgbaChannels]);
    }
  } else if (!UnpackRows(bytes, *layout, rgba)) {
    return std::nullopt;
  }
  if (layout->opaqueWhenAllAlphaZero) {
    bool allZero = true;
    for (std::size_t i = kAlpha; i < rgba.size() && allZero; i += kRgbaChannels) allZero = rgba[i] == 0;
    for (std::size_t i = kAlpha; i < rgba.size() && allZero; i += kRgbaChannels) rgba[i] = kOpaque;
  }
  return ImageFromRgba(rgba.data(), static_cast<int>(layout->width), static_cast<int>(layout->height));
}

}  // namespace rt
