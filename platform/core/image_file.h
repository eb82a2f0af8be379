// Reading pictures from files: PNG, BMP and JPEG, recognised by their first bytes; every
// other format is refused before any decoder sees it. A file that is missing,
// undecodable or too large gives no image; nothing here throws or stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/image.h"
#include "platform/core/image_file_problem.h"

namespace rt {

// Limits checked before anything is decoded: a picture wider or taller than
// kMaxImageSide or with more than kMaxImagePixels pixels is refused, as is a file larger
// than kMaxImageFileBytes. The pixel limit (2048 x 2048, 16 MiB of 32-bit pixels, over
// four times the screen) keeps the decoders' own buffers (up to 8 bytes a pixel for
// 16-bit PNG, checked at that size) and their time well under a second; the file limit
// holds any picture of that size, even stored uncompressed.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 22;
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{32} << 20;

// Whether a picture of width x height is within the limits above.
bool FitsImageLimits(std::int64_t width, std::int64_t height);
// The same for a decoder, which also records why when it is not: a picture over the
// limits is "too large", one with a side of 0 or less only undecodable (why unchanged).
bool FitsImageLimits(std::int64_t width, std::int64_t height, ImageFileProblem& why);

// The picture in `bytes`, recognised by its content; Image::opaque is decided here. When
// there is none and `why` is given, it says why.
std::optional<Image> DecodeImage(const std::vector<unsigned char>& bytes, ImageFileProblem* why = nullptr);
// The picture in the file at `path`; nothing for a folder or a missing file.
std::optional<Image> ReadImageFile(const std::string& path, ImageFileProblem* why = nullptr);
// True only for an existing file that is not a folder (links followed).
bool IsRegularFile(const std::string& path);

}  // namespace rt
