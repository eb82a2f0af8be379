// JPEG files through libjpeg-turbo, a decoder made and fuzzed for hostile input. Its
// errors come back here by longjmp instead of ending the program; its memory, the number
// of progressive scans and its messages are bounded or silenced.
#include <bit>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE

#include <jpeglib.h>

#include "platform/core/blend.h"
#include "platform/core/image_decoders.h"
#include "platform/core/image_file.h"

namespace rt {
namespace {

// Each scan of a progressive file passes over every block of the picture again, so a file
// of thousands of tiny scans costs time out of all proportion to its size (the library's
// own advice for untrusted files is to bound them); ordinary files have about ten.
constexpr int kMaxScans = 64;
// Room for the whole-picture coefficient arrays of a progressive file at the pixel limit
// (2 bytes a sample, up to four samples a pixel), with space to spare.
constexpr long kMaxDecoderMemory = 64L << 20;

// The library's callbacks; `errors` first, so that the library's pointer to it is a
// pointer to the whole.
struct Callbacks {
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<Callbacks*>(info->err)->jump, 1); }

void OnMessage(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
  const auto decoder = reinterpret_cast<j_decompress_ptr>(info);
  if (decoder->progressive_mode && decoder->input_scan_number > kMaxScans) OnError(info);
}

// Adobe's CMYK files store the inks inverted, so each stored value already is the
// share of light left: the colour is that share of white, darkened by the black.
Color FromInvertedCmyk(const JSAMPLE* p) {
  const auto channel = [&](int c) { return static_cast<Color>(p[c] * p[3] / 255); };
  return kOpaqueAlpha << kAlphaShift | channel(0) << 16 | channel(1) << 8 | channel(2);
}

// Decodes into `image`, which lives outside this frame: a longjmp back here skips only
// the library's own frames, and no object of this frame is left half-changed.
bool DecodeInto(const std::vector<unsigned char>& bytes, jpeg_decompress_struct& decoder, Callbacks& callbacks,
                Image& image, std::vector<JSAMPLE>& row, ImageFileProblem& why) {
  if (setjmp(callbacks.jump) != 0) return false;
  jpeg_create_decompress(&decoder);
  decoder.mem->max_memory_to_use = kMaxDecoderMemory;
  decoder.progress = &callbacks.progress;
  jpeg_mem_src(&decoder, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) return false;
  if (!FitsImageLimits(decoder.image_width, decoder.image_height, why)) return false;
  const bool cmyk = decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK;
  // Blue, green, red, alpha in memory is 0xAARRGGBB in a little-endian word.
  decoder.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&decoder);
  image = Image(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height));
  row.resize(static_cast<std::size_t>(image.width()) * 4);
  while (decoder.output_scanline < decoder.output_height) {
    Color* out = image.MutableRow(static_cast<int>(decoder.output_scanline));
    JSAMPROW target = cmyk ? row.data() : reinterpret_cast<JSAMPROW>(out);
    if (jpeg_read_scanlines(&decoder, &target, 1) != 1) return false;
    if (cmyk) {
      for (int x = 0; x < image.width(); ++x) out[x] = FromInvertedCmyk(&row[static_cast<std::size_t>(x) * 4]);
    }
  }
  jpeg_finish_decompress(&decoder);
  return true;
}

}  // namespace

std::optional<Image> DecodeJpeg(const std::vector<unsigned char>& bytes, ImageFileProblem& why) {
  static_assert(std::endian::native == std::endian::little, "JCS_EXT_BGRA gives 0xAARRGGBB words only there");
  jpeg_decompress_struct decoder{};
  Callbacks callbacks{};
  decoder.err = jpeg_std_error(&callbacks.errors);
  callbacks.errors.error_exit = OnError;
  callbacks.errors.output_message = OnMessage;
  callbacks.progress.progress_monitor = OnProgress;
  Image image;
  std::vector<JSAMPLE> row;
  const bool decoded = DecodeInto(bytes, decoder, callbacks, image, row, why);
  jpeg_destroy_decompress(&decoder);
  if (!decoded) return std::nullopt;
  image.opaque = true;
  return image;
}

}  // namespace rt
