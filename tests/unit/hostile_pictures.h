// The hostile picture files in tests/data/hostile (made by make_files.py there): each a
// few bytes that claim a huge picture, break a decoder's tables, or are a format the
// game does not read. Every one must load as the failure handle.
#pragma once

#include <array>
#include <string>

namespace hostile {

struct Picture {
  const char* file;
  const char* what;
};

inline constexpr std::array kPictures = {
    Picture{"pnm16.png", "19-byte 16-bit PNM of 4096 x 4096"},
    Picture{"radiance.png", "52-byte Radiance HDR header of 16384 x 4096"},
    Picture{"rle.tga", "100-byte RLE TGA of 6168 x 6168"},
    Picture{"tiny.gif", "GIF of 1 x 1"},
    Picture{"idat2gib.png", "49-byte PNG whose IDAT claims 2 GiB"},
    Picture{"deep16.png", "65-byte 16-bit PNG of 16384 x 4096"},
    Picture{"inflates.png", "PNG of 1 x 1 whose pixel data inflates to 64 KiB"},
    Picture{"dht272.jpg", "JPEG whose Huffman table counts add up to 272"},
    Picture{"huge.jpg", "JPEG header of 65500 x 65500"},
    Picture{"short.bmp", "30-byte BMP of 12028 x 286"},
};

inline std::string PathOf(const Picture& picture) { return std::string(SELVANO_TEST_DATA) + "/hostile/" + picture.file; }

}  // namespace hostile
