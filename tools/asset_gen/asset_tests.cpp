// The generated pictures in assets/: the generator reproduces every committed file byte
// for byte; the pictures have the sizes the game draws them at; each ship sheet is four
// exact quarter turns of one ship with a clear edge; the ships differ from one another;
// and the pictures stay dark where the game prints over them.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/asset_gen/pictures.h"

namespace {

const std::filesystem::path kAssets = SELVANO_ASSET_DIR;
constexpr int kSheetCount = 10;
constexpr int kCell = 32;

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Picture {
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(unsigned x, unsigned y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  double luma(unsigned x, unsigned y) const { return 0.299 * at(x, y)[0] + 0.587 * at(x, y)[1] + 0.114 * at(x, y)[2]; }
};

Picture Load(const std::string& name) {
  Picture p;
  const unsigned error = lodepng::decode(p.rgba, p.width, p.height, (kAssets / name).string());
  EXPECT_EQ(error, 0u) << name << ": " << lodepng_error_text(error);
  return p;
}

std::string SheetName(int n) { return "alukset/a" + std::to_string(n) + ".png"; }

// Pixel (x, y) of cell `cell` as four bytes packed into one number.
std::uint32_t CellPixel(const Picture& sheet, int cell, int x, int y) {
  const unsigned char* p = sheet.at(static_cast<unsigned>(cell * kCell + x), static_cast<unsigned>(y));
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

}  // namespace

TEST(GeneratedAssets, RegeneratingGivesTheCommittedFilesByteForByte) {
  const std::vector<assetgen::AssetFile> files = assetgen::RenderAllAssets();
  std::set<std::string> names;
  for (const assetgen::AssetFile& file : files) {
    names.insert(file.path);
    const std::vector<unsigned char> committed = ReadBytes(kAssets / file.path);
    EXPECT_TRUE(committed == file.bytes) << file.path << " is not what the generator draws now "
                                         << "(rebuild the regenerate_assets target and commit the result)";
  }
  std::set<std::string> expected = {"selvano.png", "title.png"};
  for (int n = 1; n <= kSheetCount; ++n) expected.insert(SheetName(n));
  EXPECT_EQ(names, expected);
}

TEST(GeneratedAssets, BackgroundAndTitleCoverThePlayfieldOpaque) {
  for (const char* name : {"selvano.png", "title.png"}) {
    const Picture p = Load(name);
    ASSERT_EQ(p.width, 800u) << name;
    ASSERT_EQ(p.height, 600u) << name;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i], 255) << name << " pixel " << i / 4;
  }
}

TEST(GeneratedAssets, SheetsAreFourQuarterTurnsOfOneShipOnAClearEdge) {
  for (int n = 1; n <= kSheetCount; ++n) {
    SCOPED_TRACE(SheetName(n));
    const Picture sheet = Load(SheetName(n));
    ASSERT_EQ(sheet.width, 128u);
    ASSERT_EQ(sheet.height, 32u);
    int opaque = 0;
    for (int x = 0; x < kCell; ++x)
      for (int y = 0; y < kCell; ++y) opaque += (CellPixel(sheet, 0, x, y) & 0xFF) == 255;
    EXPECT_GT(opaque, 200) << "the ship should fill a good part of its cell";
    for (int cell = 0; cell < 4; ++cell) {
      for (int i = 0; i < kCell; ++i) {
        // The outermost ring stays clear: the chaser's white frame is drawn there.
        ASSERT_EQ(CellPixel(sheet, cell, i, 0) & 0xFF, 0u) << "cell " << cell;
        ASSERT_EQ(CellPixel(sheet, cell, i, kCell - 1) & 0xFF, 0u) << "cell " << cell;
        ASSERT_EQ(CellPixel(sheet, cell, 0, i) & 0xFF, 0u) << "cell " << cell;
        ASSERT_EQ(CellPixel(sheet, cell, kCell - 1, i) & 0xFF, 0u) << "cell " << cell;
      }
      // Up, right, down, left: each cell is the one before turned a quarter clockwise.
      const int before = (cell + 3) % 4;
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
          ASSERT_EQ(CellPixel(sheet, cell, x, y), CellPixel(sheet, before, y, kCell - 1 - x))
              << "cell " << cell << " at " << x << "," << y;
    }
  }
}

TEST(GeneratedAssets, ShipsDifferInShapeAndColour) {
  struct Look {
    std::vector<bool> solid;
    double r = 0, g = 0, b = 0;
  };
  std::vector<Look> looks;
  for (int n = 1; n <= kSheetCount; ++n) {
    const Picture sheet = Load(SheetName(n));
    Look look;
    int count = 0;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const unsigned char* p = sheet.at(static_cast<unsigned>(x), static_cast<unsigned>(y));
        look.solid.push_back(p[3] >= 128);
        if (p[3] == 255) {
          look.r += p[0];
          look.g += p[1];
          look.b += p[2];
          ++count;
        }
      }
    }
    look.r /= count;
    look.g /= count;
    look.b /= count;
    looks.push_back(look);
  }
  for (int a = 0; a < kSheetCount; ++a) {
    for (int b = a + 1; b < kSheetCount; ++b) {
      int shapeDifference = 0;
      for (std::size_t i = 0; i < looks[a].solid.size(); ++i) shapeDifference += looks[a].solid[i] != looks[b].solid[i];
      EXPECT_GT(shapeDifference, 60) << "ships " << a + 1 << " and " << b + 1 << " have nearly the same outline";
      const double dr = looks[a].r - looks[b].r, dg = looks[a].g - looks[b].g, db = looks[a].b - looks[b].b;
      EXPECT_GT(dr * dr + dg * dg + db * db, 30.0 * 30.0) << "ships " << a + 1 << " and " << b + 1 << " look alike in colour";
    }
  }
}

// The version number (picture pixels 728..751 x 548..563) and the credits line (8..791 x
// 580..595) are printed over the title picture in light grey and orange.
TEST(GeneratedAssets, TitleStaysDarkWhereTheGamePrints) {
  const Picture title = Load("title.png");
  ASSERT_EQ(title.width, 800u);
  const struct { unsigned x0, y0, x1, y1; } bands[] = {{728, 548, 751, 563}, {8, 580, 791, 595}};
  for (const auto& band : bands)
    for (unsigned y = band.y0; y <= band.y1; ++y)
      for (unsigned x = band.x0; x <= band.x1; ++x) ASSERT_LT(title.luma(x, y), 40.0) << x << "," << y;
}

// Ships, frames in the players' colours and light texts go over every part of the
// background, so nearly all of it is dark; only stars and the planet's lit edge are bright.
TEST(GeneratedAssets, BackgroundIsQuietEnoughForShipsAndTexts) {
  const Picture bg = Load("selvano.png");
  ASSERT_EQ(bg.width, 800u);
  std::size_t bright = 0;
  double total = 0;
  for (unsigned y = 0; y < bg.height; ++y) {
    for (unsigned x = 0; x < bg.width; ++x) {
      const double l = bg.luma(x, y);
      total += l;
      bright += l > 70;
    }
  }
  const double pixels = static_cast<double>(bg.width) * bg.height;
  EXPECT_LT(total / pixels, 30.0);
  EXPECT_LT(bright / pixels, 0.02);
}
