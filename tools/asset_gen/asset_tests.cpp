// The generated pictures in assets/: the generator reproduces every committed file byte
// for byte; the runtime loads each picture at the size the game draws it; each ship
// sheet is four exact quarter turns of one ship with a clear edge; the ships differ from
// one another; and the pictures stay dark where the game prints over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/runtime.h"
#include "tools/asset_gen/pictures.h"

namespace {

const std::filesystem::path kAssets = SELVANO_ASSET_DIR;
constexpr int kSheetCount = 10;
constexpr int kCell = 32;

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A picture as the game gets it: 0xAARRGGBB pixels from the runtime's LoadImageFile.
struct Picture {
  int width = 0, height = 0;
  std::vector<rt::Color> pixels;
  rt::Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  static int Red(rt::Color c) { return (c >> 16) & 0xFF; }
  static int Green(rt::Color c) { return (c >> 8) & 0xFF; }
  static int Blue(rt::Color c) { return c & 0xFF; }
  static int Alpha(rt::Color c) { return c >> 24; }
  double luma(int x, int y) const { return 0.299 * Red(at(x, y)) + 0.587 * Green(at(x, y)) + 0.114 * Blue(at(x, y)); }
};

Picture Load(const std::string& name) {
  rt::HeadlessHost host;
  rt::Runtime runtime(host);
  const rt::Handle handle = runtime.LoadImageFile((kAssets / name).string());
  const rt::Image* image = runtime.images().Find(handle);
  Picture p;
  EXPECT_NE(image, nullptr) << name << " does not load";
  if (image != nullptr) {
    p.width = image->width();
    p.height = image->height();
    p.pixels = image->pixels();
  }
  return p;
}

std::string SheetName(int n) { return "alukset/a" + std::to_string(n) + ".png"; }

rt::Color CellPixel(const Picture& sheet, int cell, int x, int y) { return sheet.at(cell * kCell + x, y); }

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
    ASSERT_EQ(p.width, 800) << name;
    ASSERT_EQ(p.height, 600) << name;
    for (std::size_t i = 0; i < p.pixels.size(); ++i) ASSERT_EQ(Picture::Alpha(p.pixels[i]), 255) << name << " pixel " << i;
  }
}

TEST(GeneratedAssets, SheetsAreFourQuarterTurnsOfOneShipOnAClearEdge) {
  for (int n = 1; n <= kSheetCount; ++n) {
    SCOPED_TRACE(SheetName(n));
    const Picture sheet = Load(SheetName(n));
    ASSERT_EQ(sheet.width, 128);
    ASSERT_EQ(sheet.height, 32);
    int opaque = 0;
    for (int x = 0; x < kCell; ++x)
      for (int y = 0; y < kCell; ++y) opaque += Picture::Alpha(CellPixel(sheet, 0, x, y)) == 255;
    EXPECT_GT(opaque, 200) << "the ship should fill a good part of its cell";
    for (int cell = 0; cell < 4; ++cell) {
      for (int i = 0; i < kCell; ++i) {
        // The outermost ring stays clear: the chaser's white frame is drawn there.
        ASSERT_EQ(Picture::Alpha(CellPixel(sheet, cell, i, 0)), 0) << "cell " << cell;
        ASSERT_EQ(Picture::Alpha(CellPixel(sheet, cell, i, kCell - 1)), 0) << "cell " << cell;
        ASSERT_EQ(Picture::Alpha(CellPixel(sheet, cell, 0, i)), 0) << "cell " << cell;
        ASSERT_EQ(Picture::Alpha(CellPixel(sheet, cell, kCell - 1, i)), 0) << "cell " << cell;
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
        const rt::Color c = sheet.at(x, y);
        look.solid.push_back(Picture::Alpha(c) >= 128);
        if (Picture::Alpha(c) == 255) {
          look.r += Picture::Red(c);
          look.g += Picture::Green(c);
          look.b += Picture::Blue(c);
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
  ASSERT_EQ(title.width, 800);
  const struct { int x0, y0, x1, y1; } bands[] = {{728, 548, 751, 563}, {8, 580, 791, 595}};
  for (const auto& band : bands)
    for (int y = band.y0; y <= band.y1; ++y)
      for (int x = band.x0; x <= band.x1; ++x) ASSERT_LT(title.luma(x, y), 40.0) << x << "," << y;
}

// Ships, frames in the players' colours and light texts go over every part of the
// background, so nearly all of it is dark; only stars and the planet's lit edge are bright.
TEST(GeneratedAssets, BackgroundIsQuietEnoughForShipsAndTexts) {
  const Picture bg = Load("selvano.png");
  ASSERT_EQ(bg.width, 800);
  std::size_t bright = 0;
  double total = 0;
  for (int y = 0; y < bg.height; ++y) {
    for (int x = 0; x < bg.width; ++x) {
      const double l = bg.luma(x, y);
      total += l;
      bright += l > 70;
    }
  }
  const double pixels = static_cast<double>(bg.width) * bg.height;
  EXPECT_LT(total / pixels, 30.0);
  EXPECT_LT(bright / pixels, 0.02);
}
