// The picture loader under libFuzzer: whatever the bytes, the loader gives a whole image
// within the limits or none, and never crashes, stalls or allocates without bound (the
// run's -timeout and -rss_limit_mb turn the last two into failures).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  if (const auto image = rt::DecodeImage(bytes)) {
    const auto pixels = static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height());
    if (!rt::FitsImageLimits(image->width(), image->height()) || image->pixels().size() != pixels) __builtin_trap();
  }
  return 0;
}
