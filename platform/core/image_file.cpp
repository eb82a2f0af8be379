// Image files: the bytes are read whole, the format recognised by its first bytes and
// the file handed to that format's decoder (image_decoders.h), which checks the size in
// the header against the limits before decoding.
#include "platform/core/image_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/draw.h"
#include "platform/core/image_decoders.h"

namespace rt {
namespace {

constexpr int kRgbaChannels = 4;

enum class Format { Unknown, Png, Bmp, Jpeg };

// Checks the length before comparing, so a file shorter than the signature is not that format
// instead of being read past its end.
template <std::size_t N>
bool StartsWith(const std::vector<unsigned char>& bytes, const std::array<unsigned char, N>& magic) {
  return bytes.size() >= N && std::equal(magic.begin(), magic.end(), bytes.begin());
}

Format FormatOf(const std::vector<unsigned char>& bytes) {
  constexpr std::array<unsigned char, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr std::array<unsigned char, 2> kBmp = {'B', 'M'};
  constexpr std::array<unsigned char, 3> kJpeg = {0xFF, 0xD8, 0xFF};
  if (StartsWith(bytes, kPng)) return Format::Png;
  if (StartsWith(bytes, kBmp)) return Format::Bmp;
  if (StartsWith(bytes, kJpeg)) return Format::Jpeg;
  return Format::Unknown;
}

}  // namespace

// Each pixel's bytes R, G, B, A become 0xAARRGGBB; for example, the bytes 11 22 33 44 give
// 0x44112233. The pixel count is width x height, so `rgba` must hold four times that many bytes.
Image ImageFromRgba(const unsigned char* rgba, int width, int height) {
  std::vector<Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const unsigned char* p = rgba + i * kRgbaChannels;
    pixels[i] = (Color{p[3]} << 24) | (Color{p[0]} << 16) | (Color{p[1]} << 8) | Color{p[2]};
  }
  Image image(width, height, std::move(pixels));
  RefreshOpaque(image);
  return image;
}

// A zero or negative side fails; the side checks come before the product, which is taken in 64
// bits.
bool FitsImageLimits(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

bool FitsImageLimits(std::int64_t width, std::int64_t height, ImageFileProblem& why) {
  if (FitsImageLimits(width, height)) return true;
  // Only a picture with positive sides is called too large; a zero or negative side leaves `why`
  // as the caller set it, which DecodeImage sets to kUndecodable.
  if (width > 0 && height > 0) why = ImageFileProblem::kTooLarge;
  return false;
}

std::optional<Image> DecodeImage(const std::vector<unsigned char>& bytes, ImageFileProblem* why) {
  // A null `why` is served by this local, so the decoders always have somewhere to write;
  // resetting to kUndecodable first means a decoder that fails for another reason need not set it.
  ImageFileProblem unused = ImageFileProblem::kUndecodable;
  ImageFileProblem& problem = why != nullptr ? *why : unused;
  problem = ImageFileProblem::kUndecodable;
  // Oversized input is refused before its format is looked at.
  if (bytes.size() > kMaxImageFileBytes) {
    problem = ImageFileProblem::kTooLarge;
    return std::nullopt;
  }
  switch (FormatOf(bytes)) {
    case Format::Png:
      return DecodePng(bytes, problem);
    case Format::Bmp:
      return DecodeBmp(bytes, problem);
    case Format::Jpeg:
      return DecodeJpeg(bytes, problem);
    case Format::Unknown:
      break;
  }
  return std::nullopt;
}

bool IsRegularFile(const std::string& path) {
  // The error_code overload reports a missing or unreachable path as false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

namespace {

// The whole file, when it is a regular file of 1 to kMaxImageFileBytes bytes that reads;
// else `why` says what was wrong.
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path, ImageFileProblem& why) {
  // `why` is set before each stage, so every early return reports where it stopped: missing, then
  // undecodable for an unreadable size, an empty file, a failed open or a short read.
  why = ImageFileProblem::kMissing;
  if (!IsRegularFile(path)) return std::nullopt;
  why = ImageFileProblem::kUndecodable;
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size == 0) return std::nullopt;
  if (size > kMaxImageFileBytes) {
    why = ImageFileProblem::kTooLarge;
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A read that ends early, such as when the file shrank after its size was taken, is refused.
  if (static_cast<std::size_t>(file.gcount()) != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<Image> ReadImageFile(const std::string& path, ImageFileProblem* why) {
  ImageFileProblem unused = ImageFileProblem::kUndecodable;
  ImageFileProblem& problem = why != nullptr ? *why : unused;
  const auto bytes = ReadFileBytes(path, problem);
  if (!bytes) return std::nullopt;
  // DecodeImage checks the byte count again and resets the problem to kUndecodable before choosing
  // a decoder.
  return DecodeImage(*bytes, &problem);
}

}  // namespace rt
