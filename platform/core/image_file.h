// Reading pictures from files: PNG through LodePNG, and through stb_image every file
// that is not PNG or that LodePNG refuses (BMP and JPEG among them). A file that is
// missing, undecodable or too large gives no image; nothing here throws or stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/image_store.h"

namespace rt {

// Limits checked before anything is decoded: a picture wider or taller than
// kMaxImageSide or with more than kMaxImagePixels pixels (256 MiB of 32-bit pixels) is
// refused, as is a file larger than kMaxImageFileBytes.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{256} << 20;

bool FitsImageLimits(std::int64_t width, std::int64_t height);

// The picture in `bytes`, recognised by its content; Image::opaque is decided here.
std::optional<Image> DecodeImage(const std::vector<unsigned char>& bytes);
// The picture in the file at `path`; nothing for a folder or a missing file.
std::optional<Image> ReadImageFile(const std::string& path);
// True only for an existing file that is not a folder (links followed).
bool IsRegularFile(const std::string& path);

}  // namespace rt
