// Decodes each picture file named on the command line and prints its size and a checksum
// of its pixels, or why it gave none: scripts/memcheck-bmp.sh runs it under valgrind, and
// printing what every pixel adds up to makes any pixel made of uninitialised memory show.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/image_file.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    rt::ImageFileProblem why = rt::ImageFileProblem::kUndecodable;
    const auto image = rt::DecodeImage(bytes, &why);
    if (!image) {
      std::printf("%s: %s\n", argv[i], rt::ImageFileProblemText(why));
      continue;
    }
    std::uint64_t sum = 0;
    std::size_t clear = 0;
    for (const rt::Color pixel : image->pixels()) {
      sum = sum * 31 + pixel;
      if (pixel >> 24 == 0) ++clear;
    }
    std::printf("%s: %d x %d, %zu clear, checksum %016llx\n", argv[i], image->width(), image->height(), clear,
                static_cast<unsigned long long>(sum));
  }
  return 0;
}
