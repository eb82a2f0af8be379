// The decoders behind image_file.cpp, one per accepted format: PNG through LodePNG, BMP
// by our own decoder (image_bmp.cpp), JPEG through libjpeg-turbo. Each is handed a file
// already recognised as its format and checks the size its header states against the
// limits (FitsImageLimits with `why`) before it allocates for the pixels; when it gives
// no image, `why` says whether the picture was too large (else it stays "undecodable").
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/image_file.h"
#include "platform/core/image.h"

namespace rt {

std::optional<Image> DecodePng(const std::vector<unsigned char>& bytes, ImageFileProblem& why);
std::optional<Image> DecodeBmp(const std::vector<unsigned char>& bytes, ImageFileProblem& why);
std::optional<Image> DecodeJpeg(const std::vector<unsigned char>& bytes, ImageFileProblem& why);

// 8-bit RGBA bytes (width * height * 4) as an image of 0xAARRGGBB pixels.
Image ImageFromRgba(const unsigned char* rgba, int width, int height);

}  // namespace rt
