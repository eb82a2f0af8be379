// BMP files through stb_image, compiled here for BMP alone: the library's other decoders
// (and their faults on hostile files) are not part of the program. Static, so that this
// copy stays apart from the shared stb library the tests use to write pictures.
#include <cstdint>
#include <memory>

#include "platform/core/image_decoders.h"
#include "platform/core/image_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#define STBI_MAX_DIMENSIONS rt::kMaxImageSide
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace rt {
namespace {

std::uint32_t LittleEndian(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

// stb_image makes up the rows a short file lacks, so a few bytes claiming a large picture
// would be decoded in full: a file shorter than its pixel rows is refused beforehand. The
// bits a pixel sit after the header's size, where the old 12-byte header is shorter.
bool HoldsItsRows(const std::vector<unsigned char>& bytes, int width, int height) {
  constexpr std::size_t kHeaderSizeAt = 14, kCoreHeaderSize = 12, kCoreBitsAt = 24, kInfoBitsAt = 28;
  if (bytes.size() < kInfoBitsAt + 2) return false;
  const bool core = LittleEndian(&bytes[kHeaderSizeAt], 4) == kCoreHeaderSize;
  const std::uint64_t bitsPerPixel = LittleEndian(&bytes[core ? kCoreBitsAt : kInfoBitsAt], 2);
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
  return bytes.size() >= rowBytes * static_cast<std::uint64_t>(height);
}

}  // namespace

std::optional<Image> DecodeBmp(const std::vector<unsigned char>& bytes, ImageFileProblem& why) {
  constexpr int kRgbaChannels = 4;
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) return std::nullopt;
  if (!WithinImageLimits(width, height, why) || !HoldsItsRows(bytes, width, height)) return std::nullopt;
  unsigned char* rgba = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, kRgbaChannels);
  const std::unique_ptr<unsigned char, decltype(&stbi_image_free)> owner(rgba, &stbi_image_free);
  if (rgba == nullptr || !FitsImageLimits(width, height)) return std::nullopt;
  return ImageFromRgba(rgba, width, height);
}

}  // namespace rt
