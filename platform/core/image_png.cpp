// PNG files through LodePNG, with its work bounded before it starts: only the chunks that
// make the picture reach it, the size in the header is checked at the file's own bit depth,
// and inflating stops at the size that header implies.
#include <lodepng.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/image_decoders.h"
#include "platform/core/image_file.h"

namespace rt {
namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFrameBytes = 12;  // length, type, and checksum around the data
constexpr std::uint64_t kMaxRawBytes = static_cast<std::uint64_t>(kMaxImagePixels) * sizeof(Color);

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The file with only the chunks that shape its pixels: the critical ones (upper-case
// first letter) and tRNS. The ancillary rest (colour profiles, texts) may each inflate to
// megabytes and repeat without limit, and none of them changes a pixel here. Nothing for
// a chunk that runs past the end of the file.
std::optional<std::vector<unsigned char>> PixelChunks(const std::vector<unsigned char>& bytes) {
  std::vector<unsigned char> kept(bytes.begin(), bytes.begin() + kSignatureBytes);
  std::size_t at = kSignatureBytes;
  while (at < bytes.size()) {
    if (bytes.size() - at < kChunkFrameBytes) return std::nullopt;
    const std::uint32_t length = BigEndian32(&bytes[at]);
    if (length > bytes.size() - at - kChunkFrameBytes) return std::nullopt;
    const unsigned char* type = &bytes[at + 4];
    const std::size_t end = at + kChunkFrameBytes + length;
    const bool critical = (type[0] & 0x20) == 0;
    if (critical || std::memcmp(type, "tRNS", 4) == 0) kept.insert(kept.end(), bytes.begin() + at, bytes.begin() + end);
    at = end;
    if (std::memcmp(type, "IEND", 4) == 0) break;
  }
  return kept;
}

// The inflated size of the pixel data of a picture of this header: a filter byte and the
// packed pixels of each row, of each of the seven interlace passes when interlaced.
std::uint64_t ScanlineBytes(std::uint64_t width, std::uint64_t height, std::uint64_t bitsPerPixel, bool interlaced) {
  const auto rows = [&](std::uint64_t w, std::uint64_t h) { return w == 0 ? 0 : h * (1 + (w * bitsPerPixel + 7) / 8); };
  if (!interlaced) return rows(width, height);
  constexpr std::array<int, 7> kStartX = {0, 4, 0, 2, 0, 1, 0}, kStartY = {0, 0, 4, 0, 2, 0, 1};
  constexpr std::array<int, 7> kStepX = {8, 8, 4, 4, 2, 2, 1}, kStepY = {8, 8, 8, 4, 4, 2, 2};
  std::uint64_t total = 0;
  for (std::size_t pass = 0; pass < kStartX.size(); ++pass) {
    const std::uint64_t w = (width + kStepX[pass] - 1 - kStartX[pass]) / kStepX[pass];
    const std::uint64_t h = (height + kStepY[pass] - 1 - kStartY[pass]) / kStepY[pass];
    total += rows(w, h);
  }
  return total;
}

struct StateCleanup {
  void operator()(LodePNGState* state) const { lodepng_state_cleanup(state); }
};

}  // namespace

std::optional<Image> DecodePng(const std::vector<unsigned char>& bytes, ImageFileProblem& why) {
  const auto file = PixelChunks(bytes);
  if (!file) return std::nullopt;
  LodePNGState state;
  lodepng_state_init(&state);
  const std::unique_ptr<LodePNGState, StateCleanup> cleanup(&state);
  unsigned width = 0, height = 0;
  if (lodepng_inspect(&width, &height, &state, file->data(), file->size()) != 0) return std::nullopt;
  if (!FitsImageLimits(width, height, why)) return std::nullopt;
  const std::uint64_t bitsPerPixel = lodepng_get_bpp(&state.info_png.color);
  // A 16-bit picture takes up to twice the bytes of its 8-bit pixels while it is decoded.
  if ((std::uint64_t{width} * height * bitsPerPixel + 7) / 8 > kMaxRawBytes) {
    why = ImageFileProblem::kTooLarge;
    return std::nullopt;
  }
  state.decoder.zlibsettings.max_output_size =
      ScanlineBytes(width, height, bitsPerPixel, state.info_png.interlace_method != 0);
  state.info_raw.colortype = LCT_RGBA;
  state.info_raw.bitdepth = 8;
  unsigned char* rgba = nullptr;
  const unsigned failed = lodepng_decode(&rgba, &width, &height, &state, file->data(), file->size());
  const std::unique_ptr<unsigned char, decltype(&std::free)> owner(rgba, &std::free);
  if (failed != 0 || rgba == nullptr || !FitsImageLimits(width, height)) return std::nullopt;
  return ImageFromRgba(rgba, static_cast<int>(width), static_cast<int>(height));
}

}  // namespace rt
