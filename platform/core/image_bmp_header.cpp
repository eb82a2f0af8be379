// Reading the headers of a Windows bitmap file: the 14-byte file header, then one of the
// info headers (the old 12-byte core header, or the 40-byte header and its later, longer
// versions), the colour masks and the palette. Every field that shapes a pixel is checked;
// the ones writers are known to get wrong and that no pixel depends on (the file size,
// the image size of an uncompressed file, the resolution, the count of important
// colours, the colour space of the longer headers) are not read.
#include "platform/core/image_bmp_header.h"

#include <algorithm>
#include <bit>

namespace rt::bmp {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kPixelOffsetAt = 10;
constexpr std::size_t kInfoAt = kFileHeaderBytes;  // the info header's size, then the header
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
// The longer headers: with red, green and blue masks (52), with an alpha mask too (56),
// with colour space (108), with a colour profile (124).
constexpr std::uint32_t kRgbMaskHeaderBytes = 52;
constexpr std::uint32_t kAlphaMaskHeaderBytes = 56;
constexpr std::array<std::uint32_t, 4> kLongerHeaderBytes = {kRgbMaskHeaderBytes, kAlphaMaskHeaderBytes, 108, 124};
// The masks sit at the same place whether they end a longer header or follow the 40-byte
// one; the alpha mask follows them.
constexpr std::size_t kMasksAt = kInfoAt + kInfoHeaderBytes;
constexpr std::size_t kMaskBytes = 4;
constexpr int kRgbMasks = 3;

enum Compression : std::uint32_t { kNone = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint32_t Little(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// The channel of `mask`: a contiguous, non-empty group of bits within the pixel's bits.
std::optional<Channel> ChannelOf(std::uint32_t mask, int bitsPerPixel) {
  if (mask == 0) return std::nullopt;
  if (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0) return std::nullopt;
  const int shift = std::countr_zero(mask);
  const std::uint32_t bits = mask >> shift;
  if ((bits & (bits + 1)) != 0) return std::nullopt;
  return Channel{mask, shift, std::popcount(bits)};
}

// The four channels of masks (alpha 0 for none), each valid and none sharing a bit.
bool SetChannels(Layout& layout, const std::array<std::uint32_t, 4>& masks) {
  std::uint32_t used = 0;
  for (std::size_t c = 0; c < masks.size(); ++c) {
    const bool alpha = c == masks.size() - 1;
    if (alpha && masks[c] == 0) break;
    const auto channel = ChannelOf(masks[c], layout.bitsPerPixel);
    if (!channel || (used & masks[c]) != 0) return false;
    used |= masks[c];
    layout.channels[c] = *channel;
  }
  return true;
}

// The masks of a 16- or 32-bit file with bit fields, from where its header keeps them;
// only the headers of 56 bytes and more have an alpha mask.
std::optional<std::array<std::uint32_t, 4>> StoredMasks(const std::vector<unsigned char>& bytes,
                                                        std::uint32_t headerBytes) {
  const int count = headerBytes >= kAlphaMaskHeaderBytes ? 4 : kRgbMasks;
  if (bytes.size() < kMasksAt + kMaskBytes * static_cast<std::size_t>(count)) return std::nullopt;
  std::array<std::uint32_t, 4> masks{};
  for (int c = 0; c < count; ++c) masks[c] = Little(bytes, kMasksAt + kMaskBytes * static_cast<std::size_t>(c), 4);
  return masks;
}

// The masks an uncompressed file of 16, 24 or 32 bits implies: 5-5-5 with the top bit
// unused, 8-8-8 and 8-8-8 with the fourth byte alpha in the 40-byte header only (the
// longer headers say alpha with bit fields).
std::array<std::uint32_t, 4> ImpliedMasks(Layout& layout, std::uint32_t headerBytes) {
  if (layout.bitsPerPixel == 16) return {0x7C00, 0x03E0, 0x001F, 0};
  if (layout.bitsPerPixel == 32 && headerBytes == kInfoHeaderBytes) {
    layout.opaqueWhenAllAlphaZero = true;
    return {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  }
  return {0xFF0000, 0xFF00, 0xFF, 0};
}

// The encoding of this compression at this depth, when the two go together.
std::optional<Encoding> EncodingOf(std::uint32_t compression, int bitsPerPixel) {
  switch (compression) {
    case kNone:
      if (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8) return Encoding::kIndexed;
      if (bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32) return Encoding::kMasked;
      return std::nullopt;
    case kRle8:
      return bitsPerPixel == 8 ? std::optional(Encoding::kRle8) : std::nullopt;
    case kRle4:
      return bitsPerPixel == 4 ? std::optional(Encoding::kRle4) : std::nullopt;
    case kBitFields:
      return bitsPerPixel == 16 || bitsPerPixel == 32 ? std::optional(Encoding::kMasked) : std::nullopt;
    default:
      return std::nullopt;  // JPEG or PNG inside, the 6-mask form, OS/2's own codings
  }
}

// The palette between `start` and the pixel data: as many entries as the file says it
// has (all that the depth allows when it says 0) and as fit there. Each is blue, green,
// red and, in the info headers, a byte that is not alpha.
void ReadPalette(const std::vector<unsigned char>& bytes, std::size_t start, std::size_t entryBytes,
                 std::uint32_t stated, Layout& layout) {
  const std::size_t most = std::size_t{1} << layout.bitsPerPixel;
  std::size_t count = stated == 0 ? most : std::min<std::size_t>(stated, most);
  count = std::min(count, (layout.pixelOffset - start) / entryBytes);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* entry = &bytes[start + i * entryBytes];
    layout.palette[i] = {entry[2], entry[1], entry[0], 255};
  }
}

}  // namespace

unsigned char ToEightBits(std::uint32_t value, int bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return static_cast<unsigned char>(value >> (bits - 8));
  std::uint32_t wide = 0;
  int filled = 0;
  for (; filled < 8; filled += bits) wide = wide << bits | value;
  return static_cast<unsigned char>(wide >> (filled - 8));
}

std::optional<Layout> ReadLayout(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < kInfoAt + 4) return std::nullopt;
  const std::uint32_t headerBytes = Little(bytes, kInfoAt, 4);
  const bool core = headerBytes == kCoreHeaderBytes;
  const bool longer = std::find(kLongerHeaderBytes.begin(), kLongerHeaderBytes.end(), headerBytes) !=
                      kLongerHeaderBytes.end();
  if (!core && headerBytes != kInfoHeaderBytes && !longer) return std::nullopt;
  if (bytes.size() < kInfoAt + headerBytes) return std::nullopt;

  Layout layout;
  std::uint32_t planes = 0, compression = kNone, colours = 0;
  if (core) {
    layout.width = Little(bytes, 18, 2);
    layout.height = Little(bytes, 20, 2);
    planes = Little(bytes, 22, 2);
    layout.bitsPerPixel = static_cast<int>(Little(bytes, 24, 2));
    if (layout.bitsPerPixel != 1 && layout.bitsPerPixel != 4 && layout.bitsPerPixel != 8 && layout.bitsPerPixel != 24) {
      return std::nullopt;
    }
  } else {
    layout.width = static_cast<std::int32_t>(Little(bytes, 18, 4));
    const std::int64_t height = static_cast<std::int32_t>(Little(bytes, 22, 4));
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    planes = Little(bytes, 26, 2);
    layout.bitsPerPixel = static_cast<int>(Little(bytes, 28, 2));
    compression = Little(bytes, 30, 4);
    colours = Little(bytes, 46, 4);
  }
  if (layout.width <= 0 || layout.height <= 0 || planes != 1) return std::nullopt;
  const auto encoding = EncodingOf(compression, layout.bitsPerPixel);
  if (!encoding) return std::nullopt;
  layout.encoding = *encoding;

  // The masks of a 40-byte header follow it, and the pixels must start after them.
  std::size_t headersEnd = kInfoAt + headerBytes;
  if (layout.encoding == Encoding::kMasked) {
    std::optional<std::array<std::uint32_t, 4>> masks;
    if (compression == kBitFields) {
      masks = StoredMasks(bytes, headerBytes);
      if (headerBytes == kInfoHeaderBytes) headersEnd += kMaskBytes * kRgbMasks;
    } else {
      masks = ImpliedMasks(layout, headerBytes);
    }
    if (!masks || !SetChannels(layout, *masks)) return std::nullopt;
  }
  layout.pixelOffset = Little(bytes, kPixelOffsetAt, 4);
  if (layout.pixelOffset < headersEnd || layout.pixelOffset > bytes.size()) return std::nullopt;
  layout.palette.fill({0, 0, 0, 255});
  if (layout.bitsPerPixel <= 8) ReadPalette(bytes, headersEnd, core ? 3 : 4, colours, layout);
  return layout;
}

}  // namespace rt::bmp
