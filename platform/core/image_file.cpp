// Image files: the bytes are read whole, the size taken from the header and checked
// against the limits, then decoded to 8-bit RGBA and turned into 0xAARRGGBB pixels.
#include "platform/core/image_file.h"

#include <lodepng.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/core/draw.h"

namespace rt {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kRgbaChannels = 4;

bool LooksLikePng(const std::vector<unsigned char>& bytes) {
  return bytes.size() >= kPngSignature.size() && std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0;
}

Image FromRgba(const unsigned char* rgba, int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  std::vector<Color>& pixels = image.MutablePixels();
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const unsigned char* p = rgba + i * kRgbaChannels;
    pixels[i] = (Color{p[3]} << 24) | (Color{p[0]} << 16) | (Color{p[1]} << 8) | Color{p[2]};
  }
  RefreshOpaque(image);
  return image;
}

std::optional<Image> DecodePng(const std::vector<unsigned char>& bytes) {
  unsigned width = 0, height = 0;
  LodePNGState state;
  lodepng_state_init(&state);
  const unsigned inspected = lodepng_inspect(&width, &height, &state, bytes.data(), bytes.size());
  lodepng_state_cleanup(&state);
  if (inspected != 0 || !FitsImageLimits(width, height)) return std::nullopt;
  unsigned char* rgba = nullptr;
  const unsigned failed = lodepng_decode32(&rgba, &width, &height, bytes.data(), bytes.size());
  const std::unique_ptr<unsigned char, decltype(&std::free)> owner(rgba, &std::free);
  if (failed != 0 || rgba == nullptr || !FitsImageLimits(width, height)) return std::nullopt;
  return FromRgba(rgba, static_cast<int>(width), static_cast<int>(height));
}

std::optional<Image> DecodeOther(const std::vector<unsigned char>& bytes) {
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) return std::nullopt;
  if (!FitsImageLimits(width, height)) return std::nullopt;
  unsigned char* rgba = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, kRgbaChannels);
  const std::unique_ptr<unsigned char, decltype(&stbi_image_free)> owner(rgba, &stbi_image_free);
  if (rgba == nullptr || !FitsImageLimits(width, height)) return std::nullopt;
  return FromRgba(rgba, width, height);
}

}  // namespace

bool FitsImageLimits(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

std::optional<Image> DecodeImage(const std::vector<unsigned char>& bytes) {
  if (bytes.empty() || bytes.size() > kMaxImageFileBytes) return std::nullopt;
  if (LooksLikePng(bytes)) {
    if (auto image = DecodePng(bytes)) return image;
  }
  return DecodeOther(bytes);
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::optional<Image> ReadImageFile(const std::string& path) {
  if (!IsRegularFile(path)) return std::nullopt;
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kMaxImageFileBytes) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(file.gcount()) != bytes.size()) return std::nullopt;
  return DecodeImage(bytes);
}

}  // namespace rt
