// Loading pictures: PNG, BMP and JPEG written here into a temporary folder, and broken
// and hostile files of every kind, none of which may crash or raise an error.
#include <gtest/gtest.h>

#include <lodepng.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

#include "platform/core/image_file.h"
#include "platform/headless/headless_host.h"
#include "platform/runtime.h"
#include "tests/unit/hostile_pictures.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A temporary folder of its own for each test, removed afterwards.
class ImageFiles : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Joins the process id and the test name, so tests and test processes running side by side
    // never share a folder.
    folder_ = fs::temp_directory_path() / ("selvano_images_" + std::to_string(::getpid()) + "_" + info->name());
    fs::create_directories(folder_);
  }
  // remove_all deletes the folder and everything written into it, even when the test failed.
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  // Writes the bytes and returns the full path; an empty vector makes an empty file.
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return PathOf(name);
  }
  // Reads the whole file as raw bytes, letting tests patch files that an encoder wrote.
  static std::vector<unsigned char> Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
};

// A 5 x 3 RGBA picture: red, green, blue, white, and one half-transparent pixel.
std::vector<unsigned char> Pattern(bool withAlpha) {
  std::vector<unsigned char> rgba;
  // 15 pixels cycle red, green, blue, white. Pixel 7 is white (7 % 4 == 3) and gets alpha 128 only
  // when withAlpha is set.
  for (int i = 0; i < 15; ++i) {
    const unsigned char colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    rgba.insert(rgba.end(), colours[i % 4], colours[i % 4] + 3);
    rgba.push_back(withAlpha && i == 7 ? 128 : 255);
  }
  return rgba;
}

// lodepng_encode32 takes 8-bit RGBA rows. Its output buffer is copied into the vector and released
// with free; a failing encode is reported and yields an empty vector.
std::vector<unsigned char> PngBytes(const std::vector<unsigned char>& rgba, unsigned width, unsigned height) {
  unsigned char* out = nullptr;
  std::size_t size = 0;
  EXPECT_EQ(lodepng_encode32(&out, &size, rgba.data(), width, height), 0u);
  std::vector<unsigned char> bytes(out, out + size);
  free(out);
  return bytes;
}

// Loaded pixels are 0xAARRGGBB: red comes back as 0xFFFF0000, and white at alpha 128 as
// 0x80FFFFFF. opaque is false with that one pixel below 255 and true when every alpha is 255.
TEST_F(ImageFiles, PngKeepsEveryPixelAndItsAlpha) {
  const auto path = Write("a.png", PngBytes(Pattern(true), 5, 3));
  const auto image = ReadImageFile(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 5);
  EXPECT_EQ(image->height(), 3);
  EXPECT_EQ(image->pixels()[0], 0xFFFF0000u);
  EXPECT_EQ(image->pixels()[1], 0xFF00FF00u);
  EXPECT_EQ(image->pixels()[2], 0xFF0000FFu);
  EXPECT_EQ(image->pixels()[3], 0xFFFFFFFFu);
  EXPECT_EQ(image->pixels()[7], 0x80FFFFFFu);
  EXPECT_FALSE(image->opaque);
  const auto solid = ReadImageFile(Write("b.png", PngBytes(Pattern(false), 5, 3)));
  ASSERT_TRUE(solid);
  EXPECT_TRUE(solid->opaque);
}

TEST_F(ImageFiles, BmpAndJpegAreRecognisedByContentWhateverTheName) {
  const auto rgba = Pattern(false);
  // A BMP written under a .png name: the loader must recognise it by its content.
  ASSERT_NE(stbi_write_bmp(PathOf("picture.png").c_str(), 5, 3, 4, rgba.data()), 0);
  const auto bmp = ReadImageFile(PathOf("picture.png"));
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->width(), 5);
  EXPECT_EQ(bmp->pixels()[1], 0xFF00FF00u);
  // Pixel 14 is 14 % 4 == 2, blue.
  EXPECT_EQ(bmp->pixels()[14], 0xFF0000FFu);
  EXPECT_TRUE(bmp->opaque);

  // JPEG is lossy: a flat grey picture comes back nearly the same grey.
  std::vector<unsigned char> grey(16 * 16 * 3, 100);
  ASSERT_NE(stbi_write_jpg(PathOf("grey.jpg").c_str(), 16, 16, 3, grey.data(), 95), 0);
  const auto jpeg = ReadImageFile(PathOf("grey.jpg"));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width(), 16);
  EXPECT_EQ(jpeg->height(), 16);
  EXPECT_TRUE(jpeg->opaque);
  // The grey is flat, so only the low byte is checked, within 3 of the original 100.
  for (const Color pixel : jpeg->pixels()) EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 100, 3);
}

// IHDR of a PNG claiming width x height, with a correct checksum.
std::vector<unsigned char> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  // The 8-byte PNG signature, then the chunk length 13 and the type IHDR.
  std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (const std::uint32_t v : {width, height}) {
    // Width, then height, each 32-bit big-endian.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(v >> shift));
  }
  // After depth 8 and colour type 6 come compression, filter and interlace, all 0.
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  // The CRC covers the chunk type and data: 4 + 13 = 17 bytes from offset 12, past the signature
  // and the length.
  const unsigned crc = lodepng_crc32(bytes.data() + 12, 17);
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(crc >> shift));
  // The file ends after the IHDR checksum, with no image data, so only the header's claim is
  // tested.
  return bytes;
}

TEST_F(ImageFiles, BrokenAndAbsurdFilesGiveNoImage) {
  const auto png = PngBytes(Pattern(true), 5, 3);
  const auto truncated = std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2);
  std::vector<unsigned char> hugeBmp;
  {
    const auto rgba = Pattern(false);
    stbi_write_bmp(PathOf("small.bmp").c_str(), 5, 3, 4, rgba.data());
    // In this BMP the width and height fields are 32-bit little-endian at file offsets 18 and 22;
    // both become 100000.
    hugeBmp = Read(PathOf("small.bmp"));
    for (const int field : {18, 22}) {  // width and height, little-endian
      const std::uint32_t v = 100000;
      for (int i = 0; i < 4; ++i) hugeBmp[field + i] = static_cast<unsigned char>(v >> (8 * i));
    }
  }
  // A folder named like a picture must be refused like a missing file.
  fs::create_directories(PathOf("folder.png"));
  const struct {
    std::string path;
    const char* what;
  } cases[] = {
      {PathOf("missing.png"), "missing"},
      {PathOf("folder.png"), "a folder"},
      {Write("empty.png", {}), "empty"},
      {Write("truncated.png", truncated), "truncated PNG"},
      {Write("signature.png", std::vector<unsigned char>(png.begin(), png.begin() + 8)), "PNG signature only"},
      {Write("text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '\n'}), "text"},
      {Write("huge.png", PngHeaderOnly(100000, 100000)), "PNG header 100000 x 100000"},
      {Write("wide.png", PngBytes(std::vector<unsigned char>(4 * (kMaxImageSide + 1), 255), kMaxImageSide + 1, 1)),
       "a whole PNG one pixel too wide"},
      {Write("zero.png", PngHeaderOnly(0, 5)), "PNG of width 0"},
      {Write("huge.bmp", hugeBmp), "BMP header 100000 x 100000"},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadImageFile(c.path)) << c.what;
  // Exactly kMaxImageSide wide still loads, while one more pixel is refused above.
  EXPECT_TRUE(ReadImageFile(Write("widest.png", PngBytes(std::vector<unsigned char>(4 * kMaxImageSide, 255), kMaxImageSide, 1))));
  // FitsImageLimits also caps the pixel count: kMaxImageSide wide by kMaxImagePixels /
  // kMaxImageSide tall fits, and one row more does not.
  EXPECT_TRUE(FitsImageLimits(kMaxImageSide, kMaxImagePixels / kMaxImageSide));
  EXPECT_FALSE(FitsImageLimits(kMaxImageSide, kMaxImagePixels / kMaxImageSide + 1));
}

// The reason named when a failed load leads to an error.
TEST_F(ImageFiles, FailedLoadsTellMissingUndecodableAndTooLarge) {
  fs::create_directories(PathOf("folder.png"));
  const auto png = PngBytes(Pattern(true), 5, 3);
  const auto rgba = Pattern(false);
  stbi_write_bmp(PathOf("small.bmp").c_str(), 5, 3, 4, rgba.data());
  auto hugeBmp = Read(PathOf("small.bmp"));
  hugeBmp[23] = 0x40;  // height 3 + 0x4000 = 16387 (little-endian, from byte 22)
  const std::string tooLong = Write("long.png", png);
  // Grows the file to one byte past kMaxImageFileBytes. The size alone must give kTooLarge, even
  // though the first bytes are a valid small PNG.
  fs::resize_file(tooLong, kMaxImageFileBytes + 1);  // sparse: nothing is written
  const struct {
    std::string path;
    ImageFileProblem problem;
  } cases[] = {
      {PathOf("missing.png"), ImageFileProblem::kMissing},
      {PathOf("folder.png"), ImageFileProblem::kMissing},
      {Write("empty.png", {}), ImageFileProblem::kUndecodable},
      {Write("text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}), ImageFileProblem::kUndecodable},
      {Write("truncated.png", std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2)),
       ImageFileProblem::kUndecodable},
      {Write("zero.png", PngHeaderOnly(0, 5)), ImageFileProblem::kUndecodable},
      {Write("huge.png", PngHeaderOnly(100000, 100000)), ImageFileProblem::kTooLarge},
      {Write("tall.png", PngHeaderOnly(1, kMaxImageSide + 1)), ImageFileProblem::kTooLarge},
      {Write("huge.bmp", hugeBmp), ImageFileProblem::kTooLarge},
      {tooLong, ImageFileProblem::kTooLarge},
  };
  for (const auto& c : cases) {
    ImageFileProblem why = ImageFileProblem::kMissing;
    // ReadImageFile reports the reason for a failed load through the optional pointer.
    EXPECT_FALSE(ReadImageFile(c.path, &why)) << c.path;
    EXPECT_EQ(why, c.problem) << c.path;
  }
}

TEST_F(ImageFiles, BitFlipsNeverCrash) {
  // A flipped bit may be refused or may still decode (BMP has no checksum, JPEG's data
  // none that a decoder must check); either way the result is a whole image of the size
  // its header gives, or none.
  const auto rgba = Pattern(true);
  stbi_write_bmp(PathOf("p.bmp").c_str(), 5, 3, 4, rgba.data());
  stbi_write_jpg(PathOf("p.jpg").c_str(), 5, 3, 4, rgba.data(), 90);
  // Flips bits 0, 3 and 7 of every byte of a PNG, a BMP and a JPEG in turn, decoding from memory
  // with DecodeImage. Any image returned must hold exactly width * height pixels.
  for (const auto& good : {PngBytes(rgba, 5, 3), Read(PathOf("p.bmp")), Read(PathOf("p.jpg"))}) {
    for (std::size_t byte = 0; byte < good.size(); ++byte) {
      for (const int bit : {0, 3, 7}) {
        auto bytes = good;
        bytes[byte] ^= static_cast<unsigned char>(1u << bit);
        const auto image = DecodeImage(bytes);
        if (image) {
          ASSERT_EQ(image->pixels().size(), static_cast<std::size_t>(image->width()) * image->height());
        }
      }
    }
  }
}

// A JPEG of `samples` (1 grey, 3 RGB or 4 CMYK samples a pixel; CMYK stored inverted, as
// Adobe's programs do), progressive when a scan script is given.
std::vector<unsigned char> JpegBytes(const std::vector<unsigned char>& samples, int width, int height,
                                     int components, const std::vector<jpeg_scan_info>& scans = {}) {
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  // The standard error manager is attached before jpeg_create_compress, as libjpeg requires.
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest makes libjpeg allocate and grow out. After jpeg_finish_compress, out and size
  // describe the whole file, which is copied and then released with free.
  jpeg_mem_dest(&encoder, &out, &size);
  encoder.image_width = static_cast<JDIMENSION>(width);
  encoder.image_height = static_cast<JDIMENSION>(height);
  encoder.input_components = components;
  // in_color_space must be set before jpeg_set_defaults, since the defaults chosen depend on it.
  encoder.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, 95, TRUE);
  if (!scans.empty()) {
    // libjpeg uses the caller's script in place; scans outlives jpeg_finish_compress here.
    encoder.scan_info = scans.data();
    encoder.num_scans = static_cast<int>(scans.size());
  }
  jpeg_start_compress(&encoder, TRUE);
  for (int y = 0; y < height; ++y) {
    // libjpeg's row type is non-const although it only reads the input rows; each row starts at y
    // * width * components.
    JSAMPROW row = const_cast<JSAMPROW>(&samples[static_cast<std::size_t>(y) * width * components]);
    jpeg_write_scanlines(&encoder, &row, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  std::vector<unsigned char> bytes(out, out + size);
  free(out);
  return bytes;
}

// A progressive scan script for one component of `scans` scans at most 2 + 2 x 63: the
// DC first and refined, then each AC coefficient on its own, first and refined.
std::vector<jpeg_scan_info> ManyScans(int scans) {
  // Each entry is components in scan, component index, first and last coefficient, then the high
  // and low successive-approximation bits. The DC goes first at reduced precision, then its
  // refinement; then each AC coefficient alone, first at reduced precision and later refined, 128
  // entries in all.
  std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 1}, {1, {0}, 0, 0, 1, 0}};
  for (int k = 1; k <= 63; ++k) script.push_back({1, {0}, k, k, 0, 1});
  for (int k = 1; k <= 63; ++k) script.push_back({1, {0}, k, k, 1, 0});
  // Keeps only the first `scans` entries. For 12 these are the DC pair and the first passes of AC
  // coefficients 1 to 10.
  script.resize(std::min<std::size_t>(script.size(), static_cast<std::size_t>(scans)));
  return script;
}

TEST_F(ImageFiles, JpegOfEveryColourSpaceAndProgressive) {
  const int side = 16;
  // Repeats one pixel's samples over all side * side pixels.
  const auto flat = [&](std::vector<unsigned char> sample) {
    std::vector<unsigned char> samples;
    for (int i = 0; i < side * side; ++i) samples.insert(samples.end(), sample.begin(), sample.end());
    return samples;
  };
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
    Color expected;
  } cases[] = {
      {"grey", JpegBytes(flat({100}), side, side, 1), 0xFF646464u},
      {"RGB", JpegBytes(flat({200, 40, 90}), side, side, 3), 0xFFC8285Au},
      {"CMYK, inverted", JpegBytes(flat({255, 0, 0, 255}), side, side, 4), 0xFFFF0000u},
      {"CMYK with black", JpegBytes(flat({255, 255, 55, 128}), side, side, 4), 0xFF80801Bu},
      {"progressive", JpegBytes(flat({60}), side, side, 1, ManyScans(12)), 0xFF3C3C3Cu},
  };
  for (const auto& c : cases) {
    const auto image = DecodeImage(c.bytes);
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->width(), side) << c.what;
    EXPECT_EQ(image->height(), side) << c.what;
    EXPECT_TRUE(image->opaque) << c.what;
    for (const int shift : {24, 16, 8, 0}) {
      // Pixel 37 is row 2, column 5 of the 16 x 16 picture. Each of its four bytes must be within
      // 3 of the expected colour.
      EXPECT_NEAR(static_cast<int>(image->pixels()[37] >> shift & 0xFF), static_cast<int>(c.expected >> shift & 0xFF), 3)
          << c.what << " bits " << shift;
    }
  }
}

// Every scan of a progressive file walks the whole picture again: a file of very many
// scans is refused instead of decoded for seconds.
TEST_F(ImageFiles, JpegOfTooManyScansGivesNoImage) {
  const std::vector<unsigned char> grey(64 * 64, 90);
  // 64 scans still decode, while 65 and 128 are refused, which puts the limit between 64 and 65.
  EXPECT_TRUE(DecodeImage(JpegBytes(grey, 64, 64, 1, ManyScans(64))));
  EXPECT_FALSE(DecodeImage(JpegBytes(grey, 64, 64, 1, ManyScans(65))));
  EXPECT_FALSE(DecodeImage(JpegBytes(grey, 64, 64, 1, ManyScans(128))));
}

// Through the game's own loader: the failure handle and no error, never a crash.
TEST_F(ImageFiles, HostileFilesLoadAsTheFailureHandle) {
  HeadlessHost host;
  Runtime runtime(host);
  for (const auto& picture : hostile::kPictures) {
    // Each hostile file gives kFailedImage and leaves no error pending.
    EXPECT_EQ(runtime.LoadImageFile(hostile::PathOf(picture)), kFailedImage) << picture.what;
    EXPECT_EQ(runtime.PendingError(), 0) << picture.what;
  }
}

TEST_F(ImageFiles, RuntimeHandlesAndFileExists) {
  HeadlessHost host;
  Runtime runtime(host);
  const auto good = Write("a1.png", PngBytes(Pattern(true), 5, 3));
  fs::create_directories(PathOf("a2.png"));
  // FileExists is true for the written file and false for a folder or a missing name.
  EXPECT_TRUE(runtime.FileExists(good));
  EXPECT_FALSE(runtime.FileExists(PathOf("a2.png")));
  EXPECT_FALSE(runtime.FileExists(PathOf("a3.png")));
  EXPECT_EQ(runtime.LoadImageFile(PathOf("a3.png")), kFailedImage);
  EXPECT_EQ(runtime.LoadImageFile(PathOf("a2.png")), kFailedImage);
  EXPECT_EQ(runtime.LoadImageFile(Write("bad.png", {1, 2, 3})), kFailedImage);
  const Handle handle = runtime.LoadImageFile(good);
  // The first image loaded by this fresh runtime gets handle -2.
  EXPECT_EQ(handle, -2);
  EXPECT_EQ(runtime.PendingError(), 0);
  const Image* image = runtime.images().Find(handle);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels()[7], 0x80FFFFFFu);
  // A loaded image starts with its text position at row 1 and a white text colour.
  EXPECT_EQ(image->text.row, 1);
  EXPECT_EQ(image->text.textColor, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace rt
