// Drawing on images: the pixels of lines, boxes, ellipses and fills, clipping at every
// edge, the three blit forms, the clear colour and the opaque flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/blend.h"
#include "platform/core/draw.h"

namespace rt {
namespace {

// Opaque black is the ground of most pictures below, so any pixel a shape touches shows as '#'.
constexpr Color kBlack = 0xFF000000;
constexpr Color kWhite = 0xFFFFFFFF;
// Half-transparent white: a pixel blended with it twice differs from one blended once, which lets
// the tests count how often each pixel was drawn.
constexpr Color kHalfWhite = 0x80FFFFFF;

// The opaque flag is set from the colour, so images filled with an opaque colour take the opaque
// paths of the blits and fills, and images filled with 0 do not.
Image Filled(int width, int height, Color color) {
  Image image(width, height, color);
  image.opaque = IsOpaque(color);
  return image;
}

// The image as rows of text: '#' where the pixel differs from `ground`, '.' elsewhere.
std::string Picture(const Image& image, Color ground = kBlack) {
  // Each pixel is compared exactly with `ground`, so a blended or partly changed pixel also shows
  // as '#'.
  std::string text;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) text += image.row(y)[x] == ground ? '.' : '#';
    text += '\n';
  }
  return text;
}

// Each row ends in a newline, exactly as Picture ends its rows, so an expected picture compares
// with Picture's text as plain strings.
std::string Rows(std::initializer_list<const char*> rows) {
  std::string text;
  for (const char* row : rows) text += std::string(row) + '\n';
  return text;
}

// Adds the bool of each comparison, giving the number of pixels that are not exactly `ground`.
int CountNot(const Image& image, Color ground) {
  int count = 0;
  for (const Color pixel : image.pixels()) count += pixel != ground;
  return count;
}

// Each case covers a horizontal, a steep reversed, a vertical, a single-point and a shallow
// diagonal line; both end pixels must be set.
TEST(Lines, BothEndsIncludedInAnyOrder) {
  const struct {
    int x1, y1, x2, y2;
    std::string picture;
  } cases[] = {
      {1, 1, 5, 1, Rows({".......", ".#####.", ".......", "......."})},
      {5, 3, 1, 0, Rows({".#.....", "..#....", "...##..", ".....#."})},
      {2, 0, 2, 3, Rows({"..#....", "..#....", "..#....", "..#...."})},
      {3, 2, 3, 2, Rows({".......", ".......", "...#...", "......."})},
      {0, 0, 6, 3, Rows({"#......", ".##....", "...##..", ".....##"})},
  };
  for (const auto& c : cases) {
    Image forward = Filled(7, 4, kBlack), backward = Filled(7, 4, kBlack);
    DrawLine(forward, c.x1, c.y1, c.x2, c.y2, kWhite);
    DrawLine(backward, c.x2, c.y2, c.x1, c.y1, kWhite);
    EXPECT_EQ(Picture(forward), c.picture) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    // Comparing the raw pixels, not just the pictures, proves that drawing from the other end
    // gives the same pixels.
    EXPECT_EQ(forward.pixels(), backward.pixels());
  }
}

TEST(Lines, EndOrderNeverMattersAndEachPixelIsDrawnOnce) {
  std::mt19937 random(3);
  for (int i = 0; i < 300; ++i) {
    // `random() % 40 - 5` gives -5..34 on a 30 x 30 image, so many lines start, end or run outside
    // the image.
    const int x1 = random() % 40 - 5, y1 = random() % 40 - 5, x2 = random() % 40 - 5, y2 = random() % 40 - 5;
    Image forward = Filled(30, 30, kBlack), backward = Filled(30, 30, kBlack);
    DrawLine(forward, x1, y1, x2, y2, kHalfWhite);
    DrawLine(backward, x2, y2, x1, y1, kHalfWhite);
    ASSERT_EQ(forward.pixels(), backward.pixels());
    // A pixel drawn twice would hold kHalfWhite blended over itself, which is neither black nor
    // the once-blended value.
    for (const Color pixel : forward.pixels()) ASSERT_TRUE(pixel == kBlack || pixel == BlendPixel(kBlack, kHalfWhite));
  }
}

// The cases cover corners given in either order, boxes one pixel wide or tall, boxes cut at the
// top, left, right or bottom edge, and one starting at x = 6, just past the right edge, which
// draws nothing.
TEST(Boxes, OutlineAndFilledWithCornersIncluded) {
  const struct {
    bool filled;
    int x1, y1, x2, y2;
    std::string picture;
  } cases[] = {
      {false, 1, 1, 4, 3, Rows({"......", ".####.", ".#..#.", ".####.", "......"})},
      {false, 4, 3, 1, 1, Rows({"......", ".####.", ".#..#.", ".####.", "......"})},
      {false, 2, 1, 2, 3, Rows({"......", "..#...", "..#...", "..#...", "......"})},
      {false, 1, 2, 4, 2, Rows({"......", "......", ".####.", "......", "......"})},
      {true, 4, 1, 1, 3, Rows({"......", ".####.", ".####.", ".####.", "......"})},
      {false, -1, -1, 2, 2, Rows({"..#...", "..#...", "###...", "......", "......"})},
      {false, 3, 2, 9, 9, Rows({"......", "......", "...###", "...#..", "...#.."})},
      {true, 3, -2, 9, 1, Rows({"...###", "...###", "......", "......", "......"})},
      {true, 6, 0, 9, 4, Rows({"......", "......", "......", "......", "......"})},
  };
  for (const auto& c : cases) {
    Image image = Filled(6, 5, kBlack);
    (c.filled ? FillBox : DrawBox)(image, c.x1, c.y1, c.x2, c.y2, kWhite);
    EXPECT_EQ(Picture(image), c.picture) << c.filled << " " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(Boxes, EachPixelOfAnOutlineIsBlendedOnce) {
  // DrawBox takes two corners, so (1,1)-(w,h) here gives one pixel, a column, a row, a 2 x 2 box
  // made only of corners and a larger outline; where two edges meet, the corner must still be
  // blended only once.
  for (const auto& [w, h] : {std::pair{1, 1}, {1, 5}, {5, 1}, {2, 2}, {6, 4}}) {
    Image image = Filled(8, 8, kBlack);
    DrawBox(image, 1, 1, w, h, kHalfWhite);
    for (const Color pixel : image.pixels()) ASSERT_TRUE(pixel == kBlack || pixel == BlendPixel(kBlack, kHalfWhite));
  }
}

// Drawn onto a small image, every shape must give exactly the window of the same shape
// drawn onto a larger image: clipping may drop pixels but never move or add any.
void ExpectClippedLikeUnclipped(const std::function<void(Image&, int dx, int dy)>& draw) {
  // Shapes in the clipping test reach from about -35 to 54 across and -28 to 39 down; a margin of
  // 40 keeps every one of them whole on the large image, so its middle window is the unclipped
  // reference.
  constexpr int kMargin = 40;
  Image small = Filled(20, 12, kBlack);
  Image large = Filled(20 + 2 * kMargin, 12 + 2 * kMargin, kBlack);
  // The same shape moved by the margin: any pixel clipping drops, moves or adds on the small image
  // shows up as a difference in the window.
  draw(small, 0, 0);
  draw(large, kMargin, kMargin);
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) {
      ASSERT_EQ(small.row(y)[x], large.row(y + kMargin)[x + kMargin]) << "pixel " << x << "," << y;
    }
  }
}

TEST(Clipping, EveryShapeCutsAtEveryEdge) {
  // Filled with 0 the sprite is not marked opaque; the 63 writes set every one of its 9 x 7 pixels
  // to one of three colours in turn, so the blits copy some pixels, blend some and skip some.
  Image sprite = Filled(9, 7, 0x00000000);
  for (int i = 0; i < 63; ++i) sprite.MutablePixels()[i] = (i % 3 == 0) ? 0xFF00FF00 : (i % 3 == 1) ? 0x6600FFFF : 0;
  std::mt19937 random(5);
  for (int i = 0; i < 200; ++i) {
    const int x1 = random() % 50 - 15, y1 = random() % 40 - 14, x2 = random() % 50 - 15, y2 = random() % 40 - 14;
    // Radii of 0.0 to 19.9 in tenths, so fractional radii are covered; the vertical radius is 0.7
    // of it.
    const double radius = (random() % 200) / 10.0;
    const Color color = (random() % 2) ? kWhite : 0x90FF8040;
    // Every failure inside the seven checks then names the random case that caused it.
    SCOPED_TRACE(testing::Message() << "case " << i);
    ExpectClippedLikeUnclipped([&](Image& im, int dx, int dy) { DrawLine(im, x1 + dx, y1 + dy, x2 + dx, y2 + dy, color); });
    ExpectClippedLikeUnclipped([&](Image& im, int dx, int dy) { DrawBox(im, x1 + dx, y1 + dy, x2 + dx, y2 + dy, color); });
    ExpectClippedLikeUnclipped([&](Image& im, int dx, int dy) { FillBox(im, x1 + dx, y1 + dy, x2 + dx, y2 + dy, color); });
    ExpectClippedLikeUnclipped([&](Image& im, int dx, int dy) { PlotPixel(im, x1 + dx, y1 + dy, color); });
    ExpectClippedLikeUnclipped([&](Image& im, int dx, int dy) { DrawEllipse(im, x1 + dx, y1 + dy, radius, radius * 0.7, color); });
    ExpectClippedLikeUnclipped([&](Image& im, int dx, int dy) { BlitWhole(im, sprite, x1 + dx, y1 + dy); });
    ExpectClippedLikeUnclipped([&](Image& im, int dx, int dy) { BlitStretched(im, sprite, x1 + dx, y1 + dy, x2 + dx, y2 + dy); });
  }
}

TEST(Clipping, FarCoordinatesDrawNothingAndStayCheap) {
  Image image = Filled(16, 16, kBlack);
  // Coordinates at the limit itself must neither draw into the image nor make the drawing walk the
  // whole range.
  const int far = kCoordLimit;
  DrawLine(image, -far, -far, far, -far, kWhite);
  DrawBox(image, -far, -far, -far + 5, far, kWhite);
  DrawEllipse(image, far, far, 1e12, 1e12, kWhite);
  BlitStretched(image, Filled(2, 2, kWhite), far - 1, far - 1, far, far);
  EXPECT_EQ(CountNot(image, kBlack), 0);
  DrawLine(image, -far, 8, far, 8, kWhite);  // a huge line through the image
  // A line across the limits through row 8 must still set exactly the 16 pixels of that row.
  EXPECT_EQ(CountNot(image, kBlack), 16);
  // PixelCoord clamps to plus or minus kCoordLimit, sends NaN to the low end, and rounds halves to
  // the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(PixelCoord(1e30), far);
  EXPECT_EQ(PixelCoord(-1e30), -far);
  EXPECT_EQ(PixelCoord(std::nan("")), -far);
  EXPECT_EQ(PixelCoord(2.5), 2);
  EXPECT_EQ(PixelCoord(3.5), 4);
}

TEST(Clipping, PixelCoordinatesRoundExactlyAsEveryConversionDoes) {
  std::mt19937 random(13);
  // Halves of both signs, values just under a half such as 0.49999999999999994, large values and
  // screen-edge halves are the cases where rounding modes differ.
  std::vector<double> values = {0.5, -0.5, 1.5, -1.5, 2.4999999999, 1e6 + 0.5, -7.5, 0.49999999999999994, 1279.5, 719.5};
  // The 32-bit draw minus 2^31 is a signed value, and dividing by 2^k for k in 0..23 gives it
  // fractional parts of every size.
  for (int i = 0; i < 20000; ++i) values.push_back((static_cast<double>(random()) - 2147483648.0) / (1 << (random() % 24)));
  // Every half from -1500 to 1500, each a tie that must round the same way in both functions.
  for (int half = -3000; half <= 3000; ++half) values.push_back(half / 2.0);
  for (const double v : values) {
    // Only values inside the limit are compared, since PixelCoord clamps the others.
    if (std::abs(v) < kCoordLimit) {
      ASSERT_EQ(PixelCoord(v), RoundToInt(v)) << v;
    }
  }
}

// Radius 4 around (5,5) must give exactly this ring; radius 0 gives one dot, a zero vertical
// radius gives a horizontal run of 2 x 2 + 1 = 5 pixels, and a negative or NaN radius draws
// nothing.
TEST(Ellipses, CircleOfRadiusFourAndFlattenedRings) {
  Image circle = Filled(11, 11, kBlack);
  DrawEllipse(circle, 5, 5, 4, 4, kWhite);
  EXPECT_EQ(Picture(circle), Rows({"...........",
                                   "...#####...",
                                   "..#.....#..",
                                   ".#.......#.",
                                   ".#.......#.",
                                   ".#.......#.",
                                   ".#.......#.",
                                   ".#.......#.",
                                   "..#.....#..",
                                   "...#####...",
                                   "..........."}));
  Image ring = Filled(13, 9, kBlack);
  DrawEllipse(ring, 6, 4, 5, 3.5, kWhite);  // horizontal radius 5, vertical 0.7 x 5
  EXPECT_EQ(Picture(ring), Rows({"......#......",
                                 "...###.###...",
                                 "..#.......#..",
                                 ".#.........#.",
                                 ".#.........#.",
                                 ".#.........#.",
                                 "..#.......#..",
                                 "...###.###...",
                                 "......#......"}));
  Image dot = Filled(3, 3, kBlack);
  DrawEllipse(dot, 1, 1, 0, 0, kWhite);
  EXPECT_EQ(Picture(dot), Rows({"...", ".#.", "..."}));
  Image flat = Filled(7, 3, kBlack);
  DrawEllipse(flat, 3, 1, 2, 0, kWhite);
  EXPECT_EQ(Picture(flat), Rows({".......", ".#####.", "......."}));
  Image none = Filled(3, 3, kBlack);
  DrawEllipse(none, 1, 1, -1, 1, kWhite);
  DrawEllipse(none, 1, 1, std::nan(""), 1, kWhite);
  EXPECT_EQ(CountNot(none, kBlack), 0);
}

TEST(Ellipses, OutlinesAreClosedSymmetricAndDrawnOnce) {
  // Aspect 1.5 makes the ellipse taller than wide, and for larger radii it runs off the top and
  // bottom of the 101 x 101 image, so clipped outlines are checked as well.
  for (int r = 0; r <= 40; ++r) {
    for (const double aspect : {1.0, 0.7, 0.5, 0.25, 1.5}) {
      SCOPED_TRACE(testing::Message() << "radius " << r << " aspect " << aspect);
      Image image = Filled(101, 101, kBlack);
      DrawEllipse(image, 50, 50, r, r * aspect, kHalfWhite);
      const Color drawn = BlendPixel(kBlack, kHalfWhite);
      for (int y = 0; y < 101; ++y) {
        for (int x = 0; x < 101; ++x) {
          const Color pixel = image.row(y)[x];
          ASSERT_TRUE(pixel == kBlack || pixel == drawn);
          // The centre is at (50,50) in a 101-pixel image, so mirroring is x to 100 - x and y to
          // 100 - y; every pixel must match its mirror in both directions.
          ASSERT_EQ(pixel, image.row(y)[100 - x]);
          ASSERT_EQ(pixel, image.row(100 - y)[x]);
        }
      }
      // The fill from the centre stays inside: no pixel of the frame's corners is reached.
      if (image.row(50)[50] == kBlack) {
        // The drawn colour is the fill's border, so a gap in the outline would let white reach the
        // corners.
        FloodFill(image, 50, 50, kWhite, drawn);
        ASSERT_EQ(image.row(0)[0], kBlack);
        ASSERT_EQ(image.row(100)[100], kBlack);
        ASSERT_EQ(image.row(50)[50], kWhite);
      }
    }
  }
}

TEST(FloodFill, FillsUpToTheBorderOnly) {
  Image image = Filled(9, 7, kBlack);
  DrawBox(image, 1, 1, 6, 5, kWhite);
  // A pixel of neither the border colour nor the ground: only the border stops the fill, so it is
  // filled as well.
  PlotPixel(image, 3, 3, 0xFF0000FF);  // a pixel of another colour inside is filled through
  FloodFill(image, 2, 2, 0xFFFF0000, kWhite);
  EXPECT_EQ(Picture(image), Rows({".........",
                                  ".######..",
                                  ".######..",
                                  ".######..",
                                  ".######..",
                                  ".######..",
                                  "........."}));
  // Picture shows the white border as '#' too; these three checks tell apart the fill, the border
  // kept as it was and the ground outside the box.
  EXPECT_EQ(image.row(3)[3], 0xFFFF0000u);
  EXPECT_EQ(image.row(1)[1], kWhite);
  EXPECT_EQ(image.row(0)[8], kBlack);
}

TEST(FloodFill, SolidDiscWhenFillAndBorderAreTheSame) {
  // The circle is drawn in the fill's own colour, which also serves as its border.
  Image image = Filled(20, 20, 0xFF203040);
  DrawEllipse(image, 10, 10, 4, 4, kWhite);
  FloodFill(image, 10, 10, kWhite, kWhite);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const int dx = x - 10, dy = y - 10;
      const bool inDisc = dx * dx + dy * dy <= 20;  // (4 + 1/2)^2 = 20.25
      ASSERT_EQ(image.row(y)[x], inDisc ? kWhite : 0xFF203040u) << x << "," << y;
    }
  }
}

TEST(FloodFill, PixelsOfTheFillColourAreFilledOnceAndPassedThrough) {
  // A half-transparent fill shows how often each pixel is filled: once.
  Image image = Filled(12, 5, kBlack);
  // The line makes column 4 the value that filling black once with kHalfWhite gives, before the
  // fill starts.
  DrawLine(image, 4, 0, 4, 4, kHalfWhite);  // already of the (blended) fill colour
  const Color onceFilled = image.row(0)[4];
  // No pixel is white, so the border never occurs and the fill covers the whole image; column 4
  // must be blended a second time, neither stopping the fill nor being skipped as already filled.
  FloodFill(image, 0, 0, kHalfWhite, kWhite);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 12; ++x) ASSERT_EQ(image.row(y)[x], x == 4 ? BlendPixel(onceFilled, kHalfWhite) : onceFilled);
  }
}

TEST(FloodFill, StartOutsideOrOnTheBorderDoesNothingAndEdgesStopIt) {
  Image image = Filled(6, 6, kBlack);
  // Starts at x = -1 or at y = 6, just outside a 6 x 6 image, must do nothing.
  FloodFill(image, -1, 2, kWhite, kWhite);
  FloodFill(image, 2, 6, kWhite, kWhite);
  EXPECT_EQ(CountNot(image, kBlack), 0);
  // A start on a pixel of the border colour fills nothing; with a border colour that is absent,
  // all 36 pixels are filled, the image edges alone stopping it.
  FloodFill(image, 2, 2, kWhite, kBlack);
  EXPECT_EQ(CountNot(image, kBlack), 0);
  FloodFill(image, 2, 2, kWhite, 0xFF00FF00);
  EXPECT_EQ(CountNot(image, kBlack), 36);
}

TEST(FloodFill, ScreenSizedMazeNeedsNoDeepStack) {
  // A serpentine corridor through the whole screen: one region of about half a million
  // pixels that turns at every row pair.
  Image image = Filled(kScreenWidth, kScreenHeight, kBlack);
  for (int y = 1; y < kScreenHeight; y += 2) {
    const bool gapLeft = (y / 2) % 2 == 0;
    // Walls on odd rows; a wall drawn from x = 1 leaves a gap at x = 0 and one drawn to width - 2
    // leaves a gap at the last column, the side changing with every wall.
    DrawLine(image, gapLeft ? 1 : 0, y, gapLeft ? kScreenWidth - 1 : kScreenWidth - 2, y, kWhite);
  }
  FloodFill(image, 0, 0, 0xFF0000FF, kWhite);
  // Every even row is open across its whole width and every wall leaves one gap pixel, which is
  // what the expected count adds up.
  EXPECT_EQ(CountNot(image, kWhite), kScreenWidth * (kScreenHeight / 2) + kScreenHeight / 2);
  // A pixel of the last open row, at the far end of the winding corridor from the start.
  EXPECT_EQ(image.row(kScreenHeight - 2)[kScreenWidth / 2], 0xFF0000FFu);
}

Image Numbered(int width, int height) {
  Image image = Filled(width, height, 0);
  // Each pixel holds its index plus one under a set top byte, so no pixel is 0 and every source
  // position can be recognised in the target.
  for (int i = 0; i < width * height; ++i) image.MutablePixels()[i] = 0xFF000000u | static_cast<Color>(i + 1);
  // Filled with 0 the image starts unmarked, so the flag is set by hand.
  image.opaque = true;
  return image;
}

TEST(Blits, UnscaledAndCellForms) {
  const Image sheet = Numbered(8, 2);  // two 4 x 2 cells
  Image target = Filled(6, 4, kBlack);
  // The cell's corners are inclusive: columns 4..7 and rows 0..1 give 4 x 2 = 8 pixels, its
  // top-left placed at (1,1).
  BlitCell(target, sheet, 1, 1, 4, 0, 7, 1);  // the second cell
  EXPECT_EQ(target.row(1)[1], sheet.row(0)[4]);
  EXPECT_EQ(target.row(2)[4], sheet.row(1)[7]);
  EXPECT_EQ(CountNot(target, kBlack), 8);
  Image reversed = Filled(6, 4, kBlack);
  BlitCell(reversed, sheet, 1, 1, 7, 1, 4, 0);  // corners in the other order
  EXPECT_EQ(reversed.pixels(), target.pixels());
  Image partly = Filled(6, 4, kBlack);
  // Cell rows -1..0 and columns 6..9 reach past the sheet: only columns 6..7 of row 0 exist, and
  // they land on target row 1, one below the cell's top, so the cell keeps its place rather than
  // shifting.
  BlitCell(partly, sheet, 0, 0, 6, -1, 9, 0);  // a cell reaching out of the sheet
  EXPECT_EQ(partly.row(1)[0], sheet.row(0)[6]);
  EXPECT_EQ(partly.row(1)[1], sheet.row(0)[7]);
  EXPECT_EQ(CountNot(partly, kBlack), 2);
  Image whole = Filled(10, 3, kBlack);
  // The 8 x 2 sheet at (2,1) covers columns 2..9 of rows 1..2, 16 pixels.
  BlitWhole(whole, sheet, 2, 1);
  EXPECT_EQ(whole.row(1)[2], sheet.row(0)[0]);
  EXPECT_EQ(whole.row(2)[9], sheet.row(1)[7]);
  EXPECT_EQ(CountNot(whole, kBlack), 16);
}

TEST(Blits, TransparentSurroundingsAndTheOpaqueCopyAgreeWithBlending) {
  Image sprite = Filled(5, 3, 0);
  sprite.ReplacePixels(std::vector<Color>{0, 0xFF112233, 0x80FFFFFF, 0, 0x01000000, 0xFFFFFFFF, 0, 0x40123456,
                                          0xFF000001, 0, 0, 0, 0, 0, 0xFFABCDEF});
  Image target = Filled(5, 3, 0xFF404040);
  BlitWhole(target, sprite, 0, 0);
  // Pixels of 0 must leave the target as it was and every other one must equal BlendPixel, pixel
  // by pixel.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(target.pixels()[i], BlendPixel(0xFF404040, sprite.pixels()[i])) << i;
  // An opaque source is copied row by row; the result is the blended one.
  Image opaque = Numbered(7, 5);
  // The target is half-transparent, so a copy and a blend would differ unless blending an opaque
  // source gives the source itself.
  Image copied = Filled(9, 9, 0x80102030), blended = copied;
  BlitWhole(copied, opaque, 1, 2);
  // Clearing the flag sends the same pixels through the blending path, which must agree with the
  // copy.
  opaque.opaque = false;
  BlitWhole(blended, opaque, 1, 2);
  EXPECT_EQ(copied.pixels(), blended.pixels());
}

TEST(Blits, StretchedIntoAnInclusiveRectangleByNearestNeighbour) {
  const Image source = Numbered(2, 2);
  const auto at = [&](int x, int y) { return source.row(y)[x]; };
  Image target = Filled(6, 6, kBlack);
  // Target corners 1..4 are inclusive, 4 x 4, so target (x,y) takes source ((x-1)/2, (y-1)/2).
  BlitStretched(target, source, 1, 1, 4, 4);  // 4 x 4: every source pixel twice each way
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
      EXPECT_EQ(target.row(y)[x], inside ? at((x - 1) / 2, (y - 1) / 2) : kBlack) << x << "," << y;
    }
  }
  Image reversed = Filled(6, 6, kBlack);
  BlitStretched(reversed, source, 4, 4, 1, 1);
  EXPECT_EQ(reversed.pixels(), target.pixels());
  // Shrinking takes the pixel under each target centre: 3 wide into 2 takes columns 0 and 2.
  const Image wide = Numbered(3, 1);
  Image shrunk = Filled(2, 1, kBlack);
  // With scale 3/2 the target centres 0.5 and 1.5 fall at source 0.75 and 2.25, columns 0 and 2.
  BlitStretched(shrunk, wide, 0, 0, 1, 0);
  EXPECT_EQ(shrunk.row(0)[0], wide.row(0)[0]);
  EXPECT_EQ(shrunk.row(0)[1], wide.row(0)[2]);
  // A 100 x 50 badge six times enlarged into 601 x 301 pixels, transparent parts skipped.
  Image badge = Filled(100, 50, 0);
  badge.MutableRow(0)[0] = kWhite;
  badge.MutableRow(49)[99] = 0xFF00A800;
  Image screen = Filled(kScreenWidth, kScreenHeight, kBlack);
  // Columns 510..1110 and rows 285..585 inclusive are 601 x 301; the two corner pixels must each
  // cover a 6 x 6 block, hence 72 pixels, while the transparent rest draws nothing.
  BlitStretched(screen, badge, 510, 285, 1110, 585);
  EXPECT_EQ(screen.row(285)[510], kWhite);
  EXPECT_EQ(screen.row(290)[515], kWhite);
  EXPECT_EQ(screen.row(585)[1110], 0xFF00A800u);
  EXPECT_EQ(CountNot(screen, kBlack), 2 * 6 * 6);
}

// A clear waits for the next look at the pixels, and an opaque blit then fills only around
// itself: the pixels must be exactly those of a clear followed by the blit.
TEST(Blits, AClearUnderAnOpaqueBlitGivesThePixelsOfClearThenBlit) {
  struct Case {
    const char* name;
    int x, y;          // where the picture goes
    int sx1, sy1, sx2, sy2;  // its cell
  };
  const Case cases[] = {
      {"inside", 3, 2, 0, 0, 5, 3},      {"whole image", 0, 0, 0, 0, 11, 7},
      {"at the left edge", 0, 1, 0, 0, 5, 3}, {"at the right edge", 6, 4, 0, 0, 5, 3},
      {"cut at the top left", -2, -1, 0, 0, 5, 3}, {"cut at the bottom right", 9, 6, 0, 0, 5, 3},
      {"larger than the image", -3, -2, 0, 0, 19, 13}, {"one pixel", 11, 7, 2, 2, 2, 2},
      {"a cell partly outside its source", 4, 3, -2, -1, 3, 2}, {"outside the image", 20, 3, 0, 0, 5, 3},
  };
  Image source = Filled(20, 14, 0);
  // Every source pixel has its top byte set and differs from its neighbours, so a misplaced or
  // missing pixel shows.
  for (std::size_t i = 0; i < source.pixels().size(); ++i) source.MutablePixels()[i] = 0xFF000000u | static_cast<Color>(i * 7919);
  source.opaque = true;
  // Transparent, opaque and half-transparent clears, so both values of the opaque flag are
  // covered.
  for (const Color clear : {Color{0}, kBlack, Color{0xFF123456}, kHalfWhite}) {
    for (const Case& c : cases) {
      Image expected = Filled(12, 8, 0xFF999999);
      // The reference writes the clear colour into every pixel at once, so no clear is left
      // waiting.
      std::ranges::fill(expected.MutablePixels(), clear);
      BlitCell(expected, source, c.x, c.y, c.sx1, c.sy1, c.sx2, c.sy2);

      Image image = Filled(12, 8, 0xFF999999);
      FillImage(image, clear);
      BlitCell(image, source, c.x, c.y, c.sx1, c.sy1, c.sx2, c.sy2);
      EXPECT_EQ(image.pixels(), expected.pixels()) << c.name << " over " << std::hex << clear;
      // The flag after clear and blit must be that of the clear colour, even where the blit covers
      // the whole image.
      EXPECT_EQ(image.opaque, IsOpaque(clear)) << c.name;
    }
  }
}

TEST(Blits, AClearIsThereForEveryLaterLookAndDrawing) {
  Image image = Filled(6, 4, kWhite);
  FillImage(image, kBlack);
  // A read of the pixels must see the clear; drawing afterwards blends over the cleared colour.
  EXPECT_EQ(image.row(3)[5], kBlack);  // a look, then a blended drawing over the clear
  PlotPixel(image, 1, 1, kHalfWhite);
  EXPECT_EQ(image.row(1)[1], BlendPixel(kBlack, kHalfWhite));

  Image sprite = Filled(2, 2, kHalfWhite);  // not opaque: blended over the cleared pixels
  FillImage(image, 0xFF102030u);
  BlitWhole(image, sprite, 4, 2);
  EXPECT_EQ(image.row(3)[5], BlendPixel(0xFF102030u, kHalfWhite));
  EXPECT_EQ(image.row(0)[0], 0xFF102030u);
  const Image copy = [&] {
    FillImage(image, 0xFF405060u);
    // Returning the image copies it while its clear may still be waiting, so the copy must carry
    // it.
    return image;  // a copy takes the clear along
  }();
  EXPECT_EQ(copy.row(2)[3], 0xFF405060u);
}

// Presentation tells an unchanged picture by the image's change count: every writing
// access raises it, reading does not.
TEST(ImageState, EveryWriteRaisesTheChangeCountAndReadingDoesNot) {
  Image source = Filled(2, 2, kWhite);
  // Each entry writes to the image once: drawings, fills, clears, every blit form, and a pixel set
  // to its own colour with the top byte set, which must count as a change though it may leave the
  // pixels as they were.
  const std::pair<const char*, std::function<void(Image&)>> writes[] = {
      {"plot", [](Image& i) { PlotPixel(i, 1, 1, kWhite); }},
      {"line", [](Image& i) { DrawLine(i, 0, 0, 3, 3, kWhite); }},
      {"box", [](Image& i) { DrawBox(i, 0, 0, 3, 3, kWhite); }},
      {"filled box", [](Image& i) { FillBox(i, 0, 0, 3, 3, kHalfWhite); }},
      {"ellipse", [](Image& i) { DrawEllipse(i, 3, 3, 2, 1, kWhite); }},
      {"flood fill", [](Image& i) { FloodFill(i, 7, 7, kHalfWhite, 0xFF000001u); }},
      {"clear", [](Image& i) { FillImage(i, kBlack); }},
      {"clear colour", [](Image& i) { MakeColorTransparent(i, kBlack); }},
      {"blit", [&](Image& i) { BlitWhole(i, source, 1, 1); }},
      {"cell blit", [&](Image& i) { BlitCell(i, source, 1, 1, 0, 0, 0, 0); }},
      {"stretched blit", [&](Image& i) { BlitStretched(i, source, 0, 0, 5, 5); }},
      {"the same colour again", [](Image& i) { PlotPixel(i, 2, 2, i.row(2)[2] | 0xFF000000u); }},
  };
  Image image = Filled(8, 8, 0xFF204060u);
  for (const auto& [name, write] : writes) {
    const std::uint64_t before = image.changes();
    write(image);
    EXPECT_GT(image.changes(), before) << name;
    const std::uint64_t after = image.changes();
    Picture(image);
    // Picture and RefreshOpaque only read, and neither may raise the count.
    RefreshOpaque(image);
    EXPECT_EQ(image.changes(), after) << name << ": reading counted as a change";
  }
}

TEST(ImageState, ClearColourIsAppliedOnceAndTheOpaqueFlagFollows) {
  Image image = Filled(4, 1, kBlack);
  image.ReplacePixels(std::vector<Color>{0xFF000000, 0x80000000, 0xFF000001, 0x00000000});
  image.opaque = false;
  // A clear with an opaque colour makes the image opaque, whatever its pixels were before.
  FillImage(image, 0xFF102030);
  EXPECT_TRUE(image.opaque);
  image.ReplacePixels(std::vector<Color>{0xFF000000, 0x80000000, 0xFF000001, 0xFF000000});
  // The clear colour is applied once to the pixels present: the pixel drawn in that colour
  // afterwards stays, and the zeros it leaves clear the opaque flag.
  MakeColorTransparent(image, 0xFF000000);
  EXPECT_EQ(image.pixels(), (std::vector<Color>{0, 0, 0xFF000001, 0}));
  EXPECT_FALSE(image.opaque);
  PlotPixel(image, 0, 0, 0xFF000000);  // drawn later: stays as drawn
  EXPECT_EQ(image.pixels()[0], 0xFF000000u);
  FillImage(image, 0);
  EXPECT_FALSE(image.opaque);
  Image solid = Filled(3, 3, kWhite);
  // A colour no pixel has changes nothing, and the image stays opaque; RefreshOpaque then restores
  // a wrongly cleared flag from the pixels.
  MakeColorTransparent(solid, 0x00000000);  // no pixel matches: still opaque
  EXPECT_TRUE(solid.opaque);
  solid.opaque = false;
  RefreshOpaque(solid);
  EXPECT_TRUE(solid.opaque);
}

// Pixels and size are set together or not at all: a count that does not match the size
// is refused, and a refused replacement leaves the pixels (and a pending clear) as they were.
TEST(ImageState, PixelsAndSizeStayTogether) {
  // A pixel count other than width x height and a negative size are refused; a height of 0 gives
  // an empty image.
  EXPECT_THROW(Image(3, 2, std::vector<Color>(5)), std::invalid_argument);
  EXPECT_THROW(Image(-1, 2), std::invalid_argument);
  EXPECT_EQ(Image(3, 0).pixels().size(), 0u);
  const Image made(3, 2, std::vector<Color>{1, 2, 3, 4, 5, 6});
  EXPECT_EQ(made.row(1)[0], 4u);

  Image image = Filled(3, 2, kWhite);
  FillImage(image, kBlack);
  const std::uint64_t before = image.changes();
  // Seven pixels for a 3 x 2 image: the throw must leave the change count, and the black of the
  // waiting clear, untouched.
  EXPECT_THROW(image.ReplacePixels(std::vector<Color>(7, kHalfWhite)), std::invalid_argument);
  EXPECT_EQ(image.changes(), before);
  EXPECT_EQ(image.pixels(), std::vector<Color>(6, kBlack));
  // A matching replacement takes effect, raises the count and keeps the size.
  image.ReplacePixels(std::vector<Color>{1, 2, 3, 4, 5, 6});
  EXPECT_GT(image.changes(), before);
  EXPECT_EQ(image.pixels(), (std::vector<Color>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(image.MutablePixels().size(), 6u);
  EXPECT_EQ(image.width(), 3);
  EXPECT_EQ(image.height(), 2);
}

}  // namespace
}  // namespace rt
