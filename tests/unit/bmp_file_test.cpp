// Windows bitmap files of every kind that paint programs and converters write, made here
// byte by byte and each decoded as ImageMagick decodes the same file; the rules where
// the file leaves a pixel open; and files with a broken or absurd field, refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/image_file.h"

namespace rt {
namespace {

// A bitmap file's parts; Bytes() lays them out as a writer would.
struct Bmp {
  std::uint32_t header = 40;  // 12 (the old core header), 40, 52, 56, 108 or 124 bytes
  std::int32_t width = 0;
  std::int32_t height = 0;    // below 0: rows stored top down
  int bits = 8;
  std::uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  std::vector<std::uint32_t> masks = {};    // red, green, blue (, alpha): after a 40-byte header, else in it
  std::vector<std::uint32_t> palette = {};  // 0xRRGGBB
  std::uint32_t colours = 0;           // the count the header states; 0: all the depth allows
  std::vector<unsigned char> data = {};     // the pixel rows or the RLE stream
};

void Put(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value, int size) {
  if (bytes.size() < at + static_cast<std::size_t>(size)) bytes.resize(at + static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<unsigned char> Bytes(const Bmp& bmp) {
  std::vector<unsigned char> bytes = {'B', 'M'};
  Put(bytes, 14, bmp.header, 4);
  const bool core = bmp.header == 12;
  if (core) {
    Put(bytes, 18, static_cast<std::uint32_t>(bmp.width), 2);
    Put(bytes, 20, static_cast<std::uint32_t>(bmp.height), 2);
    Put(bytes, 22, 1, 2);
    Put(bytes, 24, static_cast<std::uint32_t>(bmp.bits), 2);
  } else {
    Put(bytes, 18, static_cast<std::uint32_t>(bmp.width), 4);
    Put(bytes, 22, static_cast<std::uint32_t>(bmp.height), 4);
    Put(bytes, 26, 1, 2);
    Put(bytes, 28, static_cast<std::uint32_t>(bmp.bits), 2);
    Put(bytes, 30, bmp.compression, 4);
    Put(bytes, 34, static_cast<std::uint32_t>(bmp.data.size()), 4);
    Put(bytes, 38, 2835, 4);  // 72 dots an inch
    Put(bytes, 42, 2835, 4);
    Put(bytes, 46, bmp.colours, 4);
  }
  bytes.resize(14 + bmp.header);
  for (std::size_t i = 0; i < bmp.masks.size(); ++i) Put(bytes, 54 + 4 * i, bmp.masks[i], 4);
  for (const std::uint32_t colour : bmp.palette) {
    for (int i = 0; i < (core ? 3 : 4); ++i) {
      bytes.push_back(i == 3 ? 0 : static_cast<unsigned char>(colour >> (8 * i)));  // blue, green, red, 0
    }
  }
  Put(bytes, 10, static_cast<std::uint32_t>(bytes.size()), 4);
  bytes.insert(bytes.end(), bmp.data.begin(), bmp.data.end());
  Put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  return bytes;
}

// Rows of `bits`-bit values value(x, y), y counted in stored order, as a bitmap stores
// them: below 8 bits packed from each byte's high bits, above little-endian, each row
// padded to a multiple of 4 bytes.
std::vector<unsigned char> Rows(int bits, int width, int height, const std::function<std::uint32_t(int, int)>& value) {
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  std::vector<unsigned char> bytes(stride * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = &bytes[stride * static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = value(x, y);
      if (bits < 8) {
        row[x * bits / 8] |= static_cast<unsigned char>(v << (8 - bits - x * bits % 8));
      } else {
        for (int i = 0; i < bits / 8; ++i) row[x * bits / 8 + i] = static_cast<unsigned char>(v >> (8 * i));
      }
    }
  }
  return bytes;
}

// `count` distinct colours.
std::vector<std::uint32_t> Colours(int count) {
  std::vector<std::uint32_t> colours;
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i) {
    colours.push_back(((i * 37 + 11) & 255) << 16 | ((i * 91 + 50) & 255) << 8 | ((i * 151 + 200) & 255));
  }
  return colours;
}

// A value that looks random, of every bit.
std::uint32_t Noise(int x, int y) {
  std::uint32_t v = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y + 7) * 0x85EBCA77u;
  v ^= v >> 15;
  return v * 0x2C1B3C6Du;
}

const std::vector<std::uint32_t> kRgb565 = {0xF800, 0x07E0, 0x001F};

struct Fixture {
  const char* what;
  Bmp bmp;
};

// Every kind, each small and with its row padding in play. The RLE streams: counts and
// escapes as pairs of bytes.
std::vector<Fixture> Fixtures() {
  const auto noise = [](std::uint32_t mask) { return [mask](int x, int y) { return Noise(x, y) & mask; }; };
  const auto index = [](int colours) {
    return [colours](int x, int y) { return static_cast<std::uint32_t>(x * 5 + y * 3) % colours; };
  };
  const std::vector<unsigned char> rle8 = {3, 1, 0, 3, 2, 3, 1, 0, 2, 2, 0, 0,  // run, padded absolute run, run, end of line
                                           2, 3, 0, 0,                          // a short row: the rest is skipped
                                           0, 2, 3, 1, 2, 1, 0, 1};             // delta past a row, run, end of bitmap
  const std::vector<unsigned char> rle4 = {5, 0x12, 0, 3, 0x31, 0x20, 1, 0x30, 0, 0,  // alternating run, absolute, run
                                           0, 5, 0x12, 0x31, 0x20, 0,                 // absolute of 5, padded
                                           0, 2, 2, 1, 2, 0x21, 0, 1};                // delta, run, end of bitmap
  return {
      {"1-bit", {.width = 13, .height = 3, .bits = 1, .palette = Colours(2), .data = Rows(1, 13, 3, index(2))}},
      {"4-bit", {.width = 7, .height = 3, .bits = 4, .palette = Colours(16), .data = Rows(4, 7, 3, index(16))}},
      {"4-bit, 3 colours", {.width = 7, .height = 2, .bits = 4, .palette = Colours(3), .colours = 3,
          .data = Rows(4, 7, 2, index(3))}},
      {"8-bit", {.width = 9, .height = 3, .bits = 8, .palette = Colours(256), .data = Rows(8, 9, 3, noise(0xFF))}},
      {"8-bit, 5 colours", {.width = 5, .height = 3, .bits = 8, .palette = Colours(5), .colours = 5,
          .data = Rows(8, 5, 3, index(5))}},
      {"8-bit, top down", {.width = 6, .height = -3, .bits = 8, .palette = Colours(7), .colours = 7,
          .data = Rows(8, 6, 3, index(7))}},
      {"24-bit", {.width = 5, .height = 3, .bits = 24, .data = Rows(24, 5, 3, noise(0xFFFFFF))}},
      {"24-bit, top down", {.width = 5, .height = -4, .bits = 24, .data = Rows(24, 5, 4, noise(0xFFFFFF))}},
      {"16-bit 5-5-5", {.width = 5, .height = 3, .bits = 16, .data = Rows(16, 5, 3, noise(0xFFFF))}},
      {"16-bit 5-6-5, bit fields", {.width = 5, .height = 3, .bits = 16, .compression = 3, .masks = kRgb565,
          .data = Rows(16, 5, 3, noise(0xFFFF))}},
      {"16-bit 5-6-5, bit fields in a 108-byte header", {.header = 108, .width = 3, .height = -2, .bits = 16, .compression = 3,
          .masks = kRgb565, .data = Rows(16, 3, 2, noise(0xFFFF))}},
      {"32-bit, alpha in the fourth byte", {.width = 4, .height = 3, .bits = 32, .data = Rows(32, 4, 3, noise(~0u))}},
      {"32-bit, every fourth byte 0: opaque", {.width = 4, .height = 3, .bits = 32,
          .data = Rows(32, 4, 3, noise(0xFFFFFF))}},
      {"32-bit, 108-byte header: the fourth byte is not alpha", {.header = 108, .width = 4, .height = 2, .bits = 32,
          .data = Rows(32, 4, 2, noise(~0u))}},
      {"32-bit bit fields, no alpha", {.width = 4, .height = 2, .bits = 32, .compression = 3,
          .masks = {0xFF0000, 0xFF00, 0xFF}, .data = Rows(32, 4, 2, noise(~0u))}},
      {"32-bit bit fields and alpha, 56-byte header", {.header = 56, .width = 4, .height = 3, .bits = 32, .compression = 3,
          .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, .data = Rows(32, 4, 3, noise(~0u))}},
      {"32-bit bit fields and alpha, 108-byte header, RGBA order", {.header = 108, .width = 3, .height = 2, .bits = 32, .compression = 3,
          .masks = {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, .data = Rows(32, 3, 2, noise(~0u))}},
      {"32-bit bit fields and alpha, 124-byte header, top down", {.header = 124, .width = 3, .height = -2, .bits = 32, .compression = 3,
          .masks = {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, .data = Rows(32, 3, 2, noise(~0u))}},
      {"32-bit bit fields, every alpha 0: clear", {.header = 124, .width = 3, .height = 2, .bits = 32, .compression = 3,
          .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, .data = Rows(32, 3, 2, noise(0xFFFFFF))}},
      {"core header, 1-bit", {.header = 12, .width = 10, .height = 2, .bits = 1, .palette = Colours(2),
          .data = Rows(1, 10, 2, index(2))}},
      {"core header, 4-bit", {.header = 12, .width = 5, .height = 2, .bits = 4, .palette = Colours(16),
          .data = Rows(4, 5, 2, index(16))}},
      {"core header, 8-bit", {.header = 12, .width = 5, .height = 2, .bits = 8, .palette = Colours(256),
          .data = Rows(8, 5, 2, noise(0xFF))}},
      {"core header, 24-bit", {.header = 12, .width = 3, .height = 2, .bits = 24,
          .data = Rows(24, 3, 2, noise(0xFFFFFF))}},
      {"RLE8", {.width = 8, .height = 4, .bits = 8, .compression = 1, .palette = Colours(4), .colours = 4,
          .data = rle8}},
      {"RLE8, top down", {.width = 4, .height = -2, .bits = 8, .compression = 1, .palette = Colours(3), .colours = 3,
          .data = {4, 1, 0, 0, 4, 2, 0, 1}}},
      {"RLE8, runs past the row's end", {.width = 4, .height = 2, .bits = 8, .compression = 1,
          .palette = Colours(4), .colours = 4, .data = {6, 1, 0, 0, 0, 5, 1, 2, 3, 1, 2, 0, 0, 1}}},
      {"RLE8, last row ended by end of line", {.width = 3, .height = 2, .bits = 8, .compression = 1,
          .palette = Colours(3), .colours = 3, .data = {3, 1, 0, 0, 2, 2, 0, 0}}},
      {"RLE4", {.width = 9, .height = 3, .bits = 4, .compression = 2, .palette = Colours(4), .colours = 4,
          .data = rle4}},
  };
}

// What ImageMagick decodes from the file: 8-bit red, green, blue, alpha. Its exit status
// is not looked at: it warns of an "unexpected end-of-file" after many a whole RLE stream.
std::optional<std::vector<unsigned char>> MagickRgba(const std::string& path) {
  const std::string command = "convert '" + path + "' -depth 8 rgba:- 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::vector<unsigned char> rgba;
  unsigned char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    rgba.insert(rgba.end(), buffer, buffer + n);
  }
  ::pclose(pipe);
  return rgba;
}

bool HaveImageMagick() { return std::system("convert -version >/dev/null 2>&1") == 0; }

// A temporary folder of its own for each test, removed afterwards.
class BmpFiles : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() / ("selvano_bmp_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path folder_;
};

Color FromRgba(const unsigned char* p) {
  return Color{p[3]} << 24 | Color{p[0]} << 16 | Color{p[1]} << 8 | Color{p[2]};
}

// CI installs ImageMagick (install-deps.sh test), so there the comparison never skips.
TEST_F(BmpFiles, EveryKindDecodesAsImageMagickDecodesIt) {
  if (!HaveImageMagick()) {
    if (std::getenv("CI") != nullptr) FAIL() << "ImageMagick's convert is missing";
    GTEST_SKIP() << "ImageMagick's convert is missing";
  }
  for (const auto& fixture : Fixtures()) {
    const auto bytes = Bytes(fixture.bmp);
    ImageFileProblem why = ImageFileProblem::kMissing;
    const auto image = DecodeImage(bytes, &why);
    ASSERT_TRUE(image) << fixture.what << ": " << ImageFileProblemText(why);
    const auto expected = MagickRgba(Write("fixture.bmp", bytes));
    ASSERT_TRUE(expected) << fixture.what;
    EXPECT_EQ(image->width(), fixture.bmp.width) << fixture.what;
    EXPECT_EQ(image->height(), std::abs(fixture.bmp.height)) << fixture.what;
    ASSERT_EQ(expected->size(), image->pixels().size() * 4) << fixture.what;
    bool opaque = true;
    for (std::size_t i = 0; i < image->pixels().size(); ++i) {
      const Color wanted = FromRgba(&(*expected)[i * 4]);
      opaque = opaque && wanted >> 24 == 0xFF;
      ASSERT_EQ(image->pixels()[i], wanted) << fixture.what << ", pixel " << i % image->width() << ", " << i / image->width();
    }
    EXPECT_EQ(image->opaque, opaque) << fixture.what;
  }
}

// An index past the palette gives opaque black, however the palette falls short: by its
// stated count, by the room before the pixels, or in an RLE stream. ImageMagick gives the
// first colour there (and warns); a picture must never show what memory held, so each
// file is decoded several times, between other pictures, and must give the same pixels.
TEST_F(BmpFiles, IndexPastThePaletteIsOpaqueBlack) {
  constexpr Color kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlack = 0xFF000000u;
  const std::vector<unsigned char> fourBit = {0x0F, 0x10, 0, 0};  // indices 0, 15, 1, 0
  Bmp roomForTwo{.width = 3, .height = 1, .bits = 8, .palette = {0xFF0000, 0x00FF00}, .data = {5, 1, 0, 0}};
  const struct {
    const char* what;
    Bmp bmp;
    std::vector<Color> expected;
  } cases[] = {
      {"8-bit, one colour, index 200", {.width = 2, .height = 1, .bits = 8, .palette = {0xFF0000}, .colours = 1,
          .data = {0, 200, 0, 0}}, {kRed, kBlack}},
      {"4-bit, two colours, index 15", {.width = 3, .height = 1, .bits = 4,
          .palette = {0xFF0000, 0x00FF00}, .colours = 2, .data = fourBit}, {kRed, kBlack, kGreen}},
      {"8-bit, 256 stated but room for 2", roomForTwo, {kBlack, kGreen, kRed}},
      {"RLE8, index 9 of 2", {.width = 3, .height = 1, .bits = 8, .compression = 1,
          .palette = {0xFF0000, 0x00FF00}, .colours = 2, .data = {1, 1, 2, 9, 0, 1}}, {kGreen, kBlack, kBlack}},
      {"RLE4, index 15 of 1", {.width = 2, .height = 1, .bits = 4, .compression = 2,
          .palette = {0xFF0000}, .colours = 1, .data = {2, 0x0F, 0, 1}}, {kRed, kBlack}},
  };
  const auto other = Bytes({.width = 64, .height = 64, .bits = 24, .data = Rows(24, 64, 64, Noise)});
  for (int round = 0; round < 3; ++round) {
    for (const auto& c : cases) {
      ASSERT_TRUE(DecodeImage(other));
      const auto image = DecodeImage(Bytes(c.bmp));
      ASSERT_TRUE(image) << c.what;
      EXPECT_EQ(image->pixels(), c.expected) << c.what;
      EXPECT_TRUE(image->opaque) << c.what;
    }
  }
}

// Where ImageMagick is off: a 1-bit alpha of 1 is opaque (ImageMagick gives alpha 128),
// a 4-bit or 10-bit channel at its top is 255 (so the full scale stays full scale), and
// the 52-byte header has no alpha mask (ImageMagick takes the 4 bytes after it for one).
TEST_F(BmpFiles, ChannelsOfAnyWidthReachFullScale) {
  const struct {
    const char* what;
    Bmp bmp;
    std::vector<Color> expected;
  } cases[] = {
      {"1-5-5-5 with alpha", {.header = 56, .width = 2, .height = 1, .bits = 16, .compression = 3,
          .masks = {0x7C00, 0x03E0, 0x001F, 0x8000}, .data = {0x00, 0xFC, 0x1F, 0x00}},
       {0xFFFF0000u, 0x000000FFu}},
      {"4-4-4", {.width = 3, .height = 1, .bits = 32, .compression = 3, .masks = {0xF00, 0xF0, 0xF},
          .data = Rows(32, 3, 1, [](int x, int) { return std::uint32_t{0xF10} >> (4 * x) & 0xFFF; })},
       {0xFFFF1100u, 0xFF00FF11u, 0xFF0000FFu}},
      {"10-10-10", {.width = 2, .height = 1, .bits = 32, .compression = 3, .masks = {0x3FF00000, 0xFFC00, 0x3FF},
          .data = Rows(32, 2, 1, [](int x, int) { return x == 0 ? 0x3FF00000u | 0x200u << 10 : 0x3u; })},
       {0xFFFF8000u, 0xFF000000u}},
      {"52-byte header", {.header = 52, .width = 1, .height = 1, .bits = 32, .compression = 3,
          .masks = {0xFF0000, 0xFF00, 0xFF}, .data = {0x56, 0x34, 0x12, 0x00}},
       {0xFF123456u}},
  };
  for (const auto& c : cases) {
    const auto image = DecodeImage(Bytes(c.bmp));
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->pixels(), c.expected) << c.what;
  }
}

// The first bytes of `bytes` only.
std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<unsigned char> Patched(std::vector<unsigned char> bytes, std::size_t at, std::uint32_t value, int size) {
  Put(bytes, at, value, size);
  return bytes;
}

TEST_F(BmpFiles, BrokenFieldsAndTruncatedFilesAreRefused) {
  const Bmp good24{.width = 5, .height = 3, .bits = 24, .data = Rows(24, 5, 3, Noise)};
  const auto good = Bytes(good24);
  const auto withData = [&](Bmp bmp, std::vector<unsigned char> data) {
    bmp.data = std::move(data);
    return Bytes(bmp);
  };
  const Bmp masked{.width = 2, .height = 1, .bits = 16, .compression = 3, .masks = kRgb565, .data = {1, 2, 3, 4}};
  const auto withMasks = [&](std::vector<std::uint32_t> masks) {
    Bmp bmp = masked;
    bmp.masks = std::move(masks);
    return Bytes(bmp);
  };
  const Bmp rle{.width = 4, .height = 2, .bits = 8, .compression = 1, .palette = Colours(2), .colours = 2};
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
    ImageFileProblem problem = ImageFileProblem::kUndecodable;
  } cases[] = {
      {"the file header only", Cut(good, 14)},
      {"cut inside the info header", Cut(good, 40)},
      {"cut inside the last row", Cut(good, good.size() - 4)},
      {"no rows at all", Cut(good, 54)},
      {"a 30-byte file of 12028 x 286", Patched(Patched(Cut(good, 30), 18, 12028, 4), 22, 286, 4)},
      {"header size 20", Patched(good, 14, 20, 4)},
      {"header size 64", Patched(good, 14, 64, 4)},
      {"header size past the end of the file", Patched(good, 14, 124, 4)},
      {"2 planes", Patched(good, 26, 2, 2)},
      {"2 bits a pixel", Bytes({.width = 4, .height = 1, .bits = 2, .palette = Colours(4), .data = {0, 0, 0, 0}})},
      {"0 bits a pixel", Patched(good, 28, 0, 2)},
      {"64 bits a pixel", Patched(good, 28, 64, 2)},
      {"core header, 16 bits a pixel", Bytes({.header = 12, .width = 2, .height = 1, .bits = 16,
          .data = {0, 0, 0, 0}})},
      {"JPEG inside", Patched(good, 30, 4, 4)},
      {"PNG inside", Patched(good, 30, 5, 4)},
      {"six masks", Patched(good, 30, 6, 4)},
      {"bit fields of 24 bits", Patched(good, 30, 3, 4)},
      {"RLE8 of 4 bits", Patched(Bytes({.width = 4, .height = 1, .bits = 4, .palette = Colours(2),
          .data = {0, 1, 0, 0}}), 30, 1, 4)},
      {"RLE4 of 8 bits", Patched(Bytes({.width = 4, .height = 1, .bits = 8, .palette = Colours(2),
          .data = {0, 1, 0, 0}}), 30, 2, 4)},
      {"width 0", Patched(good, 18, 0, 4)},
      {"width -5", Patched(good, 18, static_cast<std::uint32_t>(-5), 4)},
      {"height 0", Patched(good, 22, 0, 4)},
      {"core header of width 0", Patched(Bytes({.header = 12, .width = 2, .height = 1, .bits = 24,
          .data = Rows(24, 2, 1, Noise)}), 18, 0, 2)},
      {"pixels inside the header", Patched(good, 10, 40, 4)},
      {"pixels past the end", Patched(good, 10, static_cast<std::uint32_t>(good.size() + 1), 4)},
      {"bit fields cut off", Cut(Bytes(masked), 60)},
      {"red mask 0", withMasks({0, 0x07E0, 0x001F})},
      {"green mask with a gap", withMasks({0xF800, 0x0660, 0x001F})},
      {"masks that overlap", withMasks({0xF800, 0x0FE0, 0x001F})},
      {"a mask past the pixel's 16 bits", withMasks({0x1F0000, 0x07E0, 0x001F})},
      {"alpha mask that overlaps", Bytes({.header = 56, .width = 1, .height = 1, .bits = 32, .compression = 3,
          .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF800000}, .data = {0, 0, 0, 0}})},
      {"RLE without an end", withData(rle, {4, 1, 0, 0, 2, 1})},
      {"RLE empty", withData(rle, {})},
      {"RLE absolute run past the end of the file", withData(rle, {0, 4, 1, 1})},
      {"RLE delta below the picture", withData(rle, {0, 2, 0, 2, 0, 1})},
      {"RLE delta past the row's end", withData(rle, {0, 2, 5, 0, 0, 1})},
      {"RLE delta cut off", withData(rle, {0, 2, 1})},
      {"16385 x 1", Bytes({.width = kMaxImageSide + 1, .height = 1, .bits = 8, .palette = Colours(2),
          .data = {0}}), ImageFileProblem::kTooLarge},
      {"1 x -16385, top down", Bytes({.width = 1, .height = -(kMaxImageSide + 1), .bits = 8, .palette = Colours(2),
          .data = {0}}), ImageFileProblem::kTooLarge},
      {"2049 x 2048 RLE", withData({.width = 2049, .height = 2048, .bits = 8, .compression = 1}, {0, 1}), ImageFileProblem::kTooLarge},
      {"height -2^31", Patched(good, 22, 0x80000000u, 4), ImageFileProblem::kTooLarge},
  };
  for (const auto& c : cases) {
    ImageFileProblem why = ImageFileProblem::kMissing;
    EXPECT_FALSE(DecodeImage(c.bytes, &why)) << c.what;
    EXPECT_EQ(why, c.problem) << c.what;
  }
}

// The limits are on each side and on the number of pixels: a strip of the widest side
// loads up to the pixel limit. A short RLE stream may stand for the whole picture.
TEST_F(BmpFiles, TheLargestPicturesWithinTheLimitsLoad) {
  const struct {
    std::int32_t width, height;
    bool loads;
  } cases[] = {{kMaxImageSide, kMaxImagePixels / kMaxImageSide, true},
               {kMaxImageSide, -(kMaxImagePixels / kMaxImageSide) - 1, false},
               {2048, 2048, true},
               {2048, -2049, false}};
  for (const auto& c : cases) {
    const auto image = DecodeImage(Bytes({.width = c.width, .height = c.height, .bits = 8, .compression = 1,
        .palette = {0x123456}, .data = {0, 1}}));
    EXPECT_EQ(image.has_value(), c.loads) << c.width << " x " << c.height;
    if (image) {
      EXPECT_EQ(image->pixels().back(), 0xFF123456u);
    }
  }
}

}  // namespace
}  // namespace rt
