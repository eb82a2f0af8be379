// The text grid: the font, where cells land, glyph colours and blending, wrapping, scrolling,
// small images, and the runtime's text operations with their errors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/blend.h"
#include "platform/core/font.h"
#include "platform/core/text_draw.h"
#include "platform/headless/headless_host.h"
#include "platform/runtime.h"

namespace {

using rt::Color;
using rt::Image;

// The text colour a new image starts with, as the runtime tests check; a glyph drawn after only
// backColor is set comes out in this colour.
constexpr Color kWhite = 0xFFFFFFFFu;
// The background colour a new image starts with. It is also the base of the row numbering below,
// so a numbered row stays opaque.
constexpr Color kOpaqueBlack = 0xFF000000u;
// Fill colour used to tell untouched pixels from drawn ones.
constexpr Color kGrey = 0xFF404040u;
// Its glyph sets all 8 x 16 = 128 pixels of the cell, so a printed cell is filled wholly with the
// text colour.
constexpr std::uint8_t kFullBlock = 219;

Image MakeImage(int width, int height, Color fill = 0) {
  return Image(width, height, fill);
}

// Takes x before y, while Locate takes row before column.
Color At(const Image& image, int x, int y) { return image.row(y)[x]; }

// Every pixel row y of the image holds the colour 0xFF000000 + y: after a scroll, each row
// tells where it came from.
Image RowNumberedImage(int width, int height) {
  Image image = MakeImage(width, height);
  // Heights here are at most 720, so y fits in the low bits and alpha stays 0xFF. After a one-cell
  // scroll, pixel row y reads kOpaqueBlack + y + 16.
  for (int y = 0; y < height; ++y) std::fill(image.MutableRow(y), image.MutableRow(y) + width, kOpaqueBlack + y);
  return image;
}

// Sets the 1-based cursor directly, bypassing the rounding and range check of
// Runtime::LocateCursor.
void Locate(Image& image, int row, int column) {
  image.text.row = row;
  image.text.column = column;
}

// ---- The font ------------------------------------------------------------------------------

int SetPixels(std::uint8_t code) {
  // Counts the set pixels over the whole cell; a cell that is completely set gives 8 * 16 = 128.
  int n = 0;
  for (int y = 0; y < rt::kCellHeight; ++y)
    for (int x = 0; x < rt::kCellWidth; ++x) n += rt::GlyphPixel(code, x, y);
  return n;
}

TEST(Font, KnownGlyphShapes) {
  EXPECT_EQ(SetPixels(kFullBlock), 128);
  EXPECT_EQ(SetPixels(' '), 0);
  // Code 0 is blank like the space.
  EXPECT_EQ(SetPixels(0), 0);
  // The underscore is one full pixel row near the bottom of the cell.
  int underscoreRows = 0;
  // GlyphOf gives one byte per pixel row, and 0xFF is a row with all eight pixels set. One such
  // row plus eight pixels in total means the underscore is that row alone.
  for (int y = 0; y < rt::kCellHeight; ++y) underscoreRows += rt::GlyphOf('_')[y] == 0xFF;
  EXPECT_EQ(underscoreRows, 1);
  EXPECT_EQ(SetPixels('_'), 8);
  // Every printable ASCII glyph but the blank has pixels.
  for (int code = '!'; code <= '~'; ++code) EXPECT_GT(SetPixels(static_cast<std::uint8_t>(code)), 0) << code;
}

TEST(Font, FinnishLettersAreTheBaseLetterWithDots) {
  const struct {
    std::uint8_t letter, base;
  } cases[] = {{132, 'a'}, {142, 'A'}, {148, 'o'}};
  for (const auto& c : cases) {
    const rt::GlyphRows& letter = rt::GlyphOf(c.letter);
    const rt::GlyphRows& base = rt::GlyphOf(c.base);
    // The letter must have its own glyph, not a copy of the base.
    EXPECT_NE(letter, base) << int(c.letter);
    // The dots stand above the base letter's top row.
    int baseTop = 0;
    while (base[baseTop] == 0) ++baseTop;
    // Scans down to the first non-empty row; a smaller index is higher in the cell.
    int letterTop = 0;
    while (letter[letterTop] == 0) ++letterTop;
    EXPECT_LT(letterTop, baseTop) << int(c.letter);
  }
  // The lower-case letters keep their body where it is, with two dots of two pixels above.
  EXPECT_EQ(SetPixels(132) - SetPixels('a'), 4);
  EXPECT_EQ(SetPixels(148) - SetPixels('o'), 4);
  // Rows 5 and below must match the base letter, so the dots have to fit in rows 0 to 4.
  for (int y = 5; y < rt::kCellHeight; ++y) {
    EXPECT_EQ(rt::GlyphOf(132)[y], rt::GlyphOf('a')[y]) << y;
    EXPECT_EQ(rt::GlyphOf(148)[y], rt::GlyphOf('o')[y]) << y;
  }
}

// ---- Cells and colours ------------------------------------------------------------------------

TEST(TextCells, CellBeginsAtColumnTimesEightRowTimesSixteen) {
  const struct {
    int row, column;
  } cells[] = {{1, 1}, {1, 160}, {45, 1}, {45, 160}, {3, 80}, {43, 76}, {4, 118}, {21, 68}};
  for (const auto& cell : cells) {
    Image image = MakeImage(rt::kScreenWidth, rt::kScreenHeight, kGrey);
    image.text.textColor = 0xFF00A800u;
    image.text.backColor = 0;
    Locate(image, cell.row, cell.column);
    rt::PrintText(image, std::string(1, static_cast<char>(kFullBlock)), false);
    // Row and column are 1-based. For example, row 45 and column 160 give x0 = 1272 and y0 = 704,
    // the cell touching the right and bottom edges.
    const int x0 = (cell.column - 1) * 8, y0 = (cell.row - 1) * 16;
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const bool inside = x >= x0 && x < x0 + 8 && y >= y0 && y < y0 + 16;
        // Counts every non-grey pixel anywhere, so a total of 128 also proves that nothing outside
        // the cell changed.
        if (At(image, x, y) != kGrey) ++changed;
        if (inside) {
          ASSERT_EQ(At(image, x, y), 0xFF00A800u) << cell.row << "," << cell.column;
        }
      }
    }
    EXPECT_EQ(changed, 128) << cell.row << "," << cell.column;
    EXPECT_EQ(image.text.row, cell.row);
    // The cursor moves one column without wrapping, even from 160 to 161, past the edge.
    EXPECT_EQ(image.text.column, cell.column + 1);
  }
}

TEST(TextCells, GlyphPixelsInTextColourOthersInBackground) {
  constexpr Color text = 0xFFAABBCCu, back = 0xFF010203u;
  // Codes 0 and 255 cover both ends of the code range.
  for (const std::uint8_t code : {std::uint8_t('A'), std::uint8_t('a'), std::uint8_t(132),
                                  std::uint8_t(142), std::uint8_t(148), std::uint8_t(0), std::uint8_t(255)}) {
    Image image = MakeImage(16, 32, kGrey);
    // On a 16 x 32 image, which holds a 2 x 2 grid, cell (2, 2) begins at pixel (8, 16).
    rt::DrawGlyph(image, 2, 2, code, text, back);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(At(image, 8 + x, 16 + y), rt::GlyphPixel(code, x, y) ? text : back) << int(code);
    // The pixels just left of and just above the cell stay grey.
    EXPECT_EQ(At(image, 7, 16), kGrey);
    EXPECT_EQ(At(image, 8, 15), kGrey);
  }
}

TEST(TextCells, AlphaZeroLeavesThePictureAndOpaqueReplaces) {
  constexpr Color picture = 0xFF336699u;
  const struct {
    Color text, back;
    Color onGlyph, offGlyph;  // expected pixel where the glyph is set / not set
  } cases[] = {
      {0xFFFCFCFCu, 0, 0xFFFCFCFCu, picture},            // the game's heads-up texts
      {0, kOpaqueBlack, picture, kOpaqueBlack},          // invisible letters, black cell
      {0, 0, picture, picture},                          // nothing at all
      {0xFF00A800u, kOpaqueBlack, 0xFF00A800u, kOpaqueBlack},
      {0x00FFFFFFu, 0x00FF0000u, picture, picture},      // alpha 0 whatever the colour
  };
  // Alpha 0 leaves the picture pixel and alpha 255 replaces it, separately for glyph and
  // background pixels, as the case table shows.
  for (const auto& c : cases) {
    Image image = MakeImage(8, 16, picture);
    rt::DrawGlyph(image, 1, 1, 'H', c.text, c.back);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(At(image, x, y), rt::GlyphPixel('H', x, y) ? c.onGlyph : c.offGlyph)
            << std::hex << c.text << " " << c.back;
  }
}

TEST(TextCells, PartlyTransparentColoursBlendLikeEveryDrawing) {
  const struct {
    Color picture, text, back;
  } cases[] = {
      {kOpaqueBlack, 0x80FFFFFFu, 0},
      {0xFF336699u, 0x80FFFFFFu, 0x40000000u},
      {0x80336699u, 0xFF00A800u, 0x7F102030u},
      {0, 0x01FFFFFFu, 0xFEFF0000u},
  };
  for (const auto& c : cases) {
    Image image = MakeImage(8, 16, c.picture);
    // Starts the flag in agreement with the fill so the check below can see whether DrawGlyph
    // keeps it right.
    image.opaque = rt::IsOpaque(c.picture);
    rt::DrawGlyph(image, 1, 1, 'H', c.text, c.back);
    // The expected pixel is BlendPixel of the old picture pixel and the colour the glyph chooses,
    // so text blends the same way as other drawing.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(At(image, x, y), rt::BlendPixel(c.picture, rt::GlyphPixel('H', x, y) ? c.text : c.back))
            << std::hex << c.picture << " " << c.text << " " << c.back;
    // An opaque picture stays opaque whatever is printed on it.
    EXPECT_EQ(image.opaque, rt::IsOpaque(c.picture));
  }
}

// ---- Cursor, wrap and line ends ---------------------------------------------------------------

struct PrintCase {
  const char* name;
  // Starting cursor; endRow and endColumn are where the cursor must be after printing.
  int row, column;
  std::string text;
  bool lineEnd;
  int endRow, endColumn;
};

TEST(TextCursor, WrapAndLineEnd) {
  // A cursor at column 161 wraps only when another glyph follows, and a line end from column 161
  // moves down just one row. For example, 330 characters from (5, 1) fill rows 5 and 6 with 160
  // each, then 10 more land on row 7, leaving column 11.
  const PrintCase cases[] = {
      {"stays on the row", 3, 80, "1/5", false, 3, 83},
      {"line end goes to column 1 below", 3, 80, "1/5", true, 4, 1},
      {"last column leaves the cursor past the edge", 1, 158, "ABC", false, 1, 161},
      {"a full line and its line end make one new line", 1, 158, "ABC", true, 2, 1},
      {"passing the edge continues on the next row", 1, 159, "ABC", false, 2, 2},
      {"a long text wraps twice", 5, 1, std::string(330, 'x'), false, 7, 11},
      {"empty text with a line end", 7, 40, "", true, 8, 1},
      {"empty text without", 7, 40, "", false, 7, 40},
      {"row 43 line end goes to 44 without scrolling", 43, 76, "VALIKKO (ESC)", true, 44, 1},
  };
  for (const auto& c : cases) {
    Image image = MakeImage(rt::kScreenWidth, rt::kScreenHeight);
    Locate(image, c.row, c.column);
    rt::PrintText(image, c.text, c.lineEnd);
    EXPECT_EQ(image.text.row, c.endRow) << c.name;
    EXPECT_EQ(image.text.column, c.endColumn) << c.name;
  }
}

TEST(TextCursor, WrappedGlyphLandsAtColumnOneOfTheNextRow) {
  Image image = MakeImage(rt::kScreenWidth, rt::kScreenHeight);
  image.text.backColor = 0;
  Locate(image, 1, 160);
  rt::PrintText(image, "\xDB\xDB", false);
  // The first block fills pixels 1272..1279 of row 1, and the second wraps to pixel (0, 16). The
  // cell after it, at x = 8, stays untouched.
  EXPECT_EQ(At(image, 1279, 0), kWhite);
  EXPECT_EQ(At(image, 0, 16), kWhite);
  EXPECT_EQ(At(image, 8, 16), 0u);
}

// Inside the grid the cell is the cursor itself. Column 161 moves to column 1 of the next row, but
// never below row 44, because row 44 and later rows scroll instead.
TEST(TextCursor, NextGlyphCellFollowsTheWrap) {
  const struct {
    int row, column, nextRow, nextColumn;
  } cases[] = {{1, 1, 1, 1}, {3, 160, 3, 160}, {3, 161, 4, 1}, {43, 161, 44, 1}, {44, 161, 44, 1}, {45, 161, 44, 1}};
  for (const auto& c : cases) {
    Image image = MakeImage(rt::kScreenWidth, rt::kScreenHeight);
    Locate(image, c.row, c.column);
    const rt::TextCell cell = rt::NextGlyphCell(image);
    EXPECT_EQ(cell.row, c.nextRow) << c.row << "," << c.column;
    EXPECT_EQ(cell.column, c.nextColumn) << c.row << "," << c.column;
    // It is where the next glyph really lands.
    image.text.backColor = 0;
    rt::PrintText(image, "\xDB", false);
    // Checks the top-left pixel of the predicted cell.
    EXPECT_EQ(At(image, (c.nextColumn - 1) * 8, (c.nextRow - 1) * 16), kWhite) << c.row << "," << c.column;
  }
}

// Row 45 is pixels 704..719. A transparent backColor replaces the band instead of blending with
// it, so the image stops being opaque.
TEST(TextRows, ClearTextRowFillsTheWholeBandWithoutBlending) {
  Image image = RowNumberedImage(rt::kScreenWidth, rt::kScreenHeight);
  image.opaque = true;
  image.text.backColor = 0;
  Locate(image, 45, 7);
  rt::ClearTextRow(image, 45);
  for (int y = 704; y < 720; ++y) {
    ASSERT_EQ(At(image, 0, y), 0u);
    ASSERT_EQ(At(image, 1279, y), 0u);
  }
  EXPECT_EQ(At(image, 0, 703), kOpaqueBlack + 703u);
  EXPECT_FALSE(image.opaque);
  EXPECT_EQ(image.text.row, 45);
  EXPECT_EQ(image.text.column, 7);
  const std::vector<Color> before = image.pixels();
  // Rows 0 and 46 lie outside the 45-row grid and change nothing.
  rt::ClearTextRow(image, 0);
  rt::ClearTextRow(image, 46);
  EXPECT_EQ(image.pixels(), before);
}

// ---- Scrolling ---------------------------------------------------------------------------------

TEST(TextScroll, LineEndFromRow44ScrollsRows1To44AndLeavesRow45) {
  // A transparent back colour shows that the freed row is filled, not blended.
  const Color backs[] = {kOpaqueBlack, 0u, 0xFF0000FFu};
  for (const Color back : backs) {
    Image image = RowNumberedImage(rt::kScreenWidth, rt::kScreenHeight);
    image.text.textColor = 0;  // the printed letter must not disturb the row numbers
    image.text.backColor = back;
    Locate(image, 44, 1);
    rt::PrintText(image, "X", true);
    EXPECT_EQ(image.text.row, 44);
    EXPECT_EQ(image.text.column, 1);
    // Rows 1..43 now hold what lay 16 pixels lower. Checking x = 640 avoids the printed cell at
    // column 1, which moved up with row 44.
    for (int y = 0; y < 43 * 16; ++y) ASSERT_EQ(At(image, 640, y), kOpaqueBlack + y + 16) << y;
    // The freed row 44 is filled with the back colour across the whole width.
    for (int y = 43 * 16; y < 44 * 16; ++y) {
      ASSERT_EQ(At(image, 0, y), back) << y;
      ASSERT_EQ(At(image, 1279, y), back) << y;
    }
    // Row 45 takes no part in scrolling.
    for (int y = 44 * 16; y < 720; ++y) ASSERT_EQ(At(image, 640, y), kOpaqueBlack + y) << y;
  }
}

// The text is drawn on row 45 first; the line end then scrolls only rows 1..44 and sends the
// cursor to row 44, column 1.
TEST(TextScroll, Row45IsReachedOnlyByPlacingTheCursor) {
  // Printing on row 45 with a line end keeps row 45 and scrolls the rows above it once.
  Image image = RowNumberedImage(rt::kScreenWidth, rt::kScreenHeight);
  image.text.textColor = 0xFF00A800u;
  image.text.backColor = 0;
  Locate(image, 45, 1);
  rt::PrintText(image, "Press any key to continue", true);
  EXPECT_EQ(image.text.row, 44);
  EXPECT_EQ(image.text.column, 1);
  EXPECT_EQ(At(image, 0, 0), kOpaqueBlack + 16u);  // scrolled
  EXPECT_EQ(At(image, 0, 43 * 16), 0u);           // freed row
  bool letterOnRow45 = false;
  for (int y = 44 * 16; y < 720; ++y)
    for (int x = 0; x < 8; ++x) letterOnRow45 |= At(image, x, y) == 0xFF00A800u;
  EXPECT_TRUE(letterOnRow45);

  // Without a line end nothing scrolls.
  Image quiet = RowNumberedImage(rt::kScreenWidth, rt::kScreenHeight);
  Locate(quiet, 45, 1);
  rt::PrintText(quiet, "Press any key to continue", false);
  EXPECT_EQ(quiet.text.row, 45);
  // 25 characters from column 1 leave the cursor at column 26.
  EXPECT_EQ(quiet.text.column, 26);
  EXPECT_EQ(At(quiet, 0, 0), kOpaqueBlack);
}

// 160 spaces bring the cursor to column 161 on row 44. The block then wraps, which scrolls rows
// 1..44 once and draws the block at row 44, column 1.
TEST(TextScroll, WrapPastRow44ScrollsOnceAndContinuesOnRow44) {
  Image image = RowNumberedImage(rt::kScreenWidth, rt::kScreenHeight);
  image.text.backColor = 0;
  Locate(image, 44, 1);
  rt::PrintText(image, std::string(160, ' ') + "\xDB", false);
  EXPECT_EQ(image.text.row, 44);
  EXPECT_EQ(image.text.column, 2);
  EXPECT_EQ(At(image, 640, 0), kOpaqueBlack + 16u);
  EXPECT_EQ(At(image, 0, 43 * 16), kWhite);   // the wrapped glyph on row 44
  // The last pixel line of row 44 is transparent because the scroll cleared the row to backColor
  // 0.
  EXPECT_EQ(At(image, 640, 44 * 16 - 1), 0u);  // the rest of row 44 freed
}

TEST(TextScroll, ManyLinesFromTheTopKeepTheLastOnes) {
  Image image = MakeImage(rt::kScreenWidth, rt::kScreenHeight);
  image.text.backColor = 0;
  for (int i = 0; i < 50; ++i) rt::PrintText(image, std::string(i % 2 ? "\xDB" : " "), true);
  // Line i ends on row 44 from i = 43 on; the last line (i = 49, a block) is now on row 43.
  EXPECT_EQ(image.text.row, 44);
  // Row r starts at pixel row (r - 1) * 16, so row 43 is at 672.
  EXPECT_EQ(At(image, 0, 42 * 16), kWhite);
  EXPECT_EQ(At(image, 0, 41 * 16), 0u);
  EXPECT_EQ(At(image, 0, 43 * 16), 0u);
}

// ---- Small images -------------------------------------------------------------------------------

TEST(TextSmallImages, GridIsWidthOver8ByHeightOver16) {
  // 100 / 8 gives 12 columns with 4 pixels left over, and 50 / 16 gives 3 rows with 2 pixels left
  // over. The last scroll row is the row above the bottom one, except a one-row grid scrolls its
  // only row.
  const Image badge = MakeImage(100, 50);
  EXPECT_EQ(badge.textColumns(), 12);
  EXPECT_EQ(badge.textRows(), 3);
  EXPECT_EQ(rt::LastScrollRow(badge), 2);
  EXPECT_EQ(rt::LastScrollRow(MakeImage(rt::kScreenWidth, rt::kScreenHeight)), 44);
  EXPECT_EQ(rt::LastScrollRow(MakeImage(40, 16)), 1);
  // Row and column are 1-based, and the grid ends at 3 rows by 12 columns.
  EXPECT_TRUE(rt::CellInGrid(badge, 3, 12));
  EXPECT_FALSE(rt::CellInGrid(badge, 4, 1));
  EXPECT_FALSE(rt::CellInGrid(badge, 1, 13));
}

TEST(TextSmallImages, BadgeScrollsItsFirstTwoRowsOverTheFullWidth) {
  Image image = RowNumberedImage(100, 50);
  image.text.textColor = 0;
  image.text.backColor = 0;
  // The first line end moves from row 1 to row 2, which is the badge's last scroll row.
  rt::PrintText(image, "ZIRPA!", true);
  EXPECT_EQ(image.text.row, 2);
  EXPECT_EQ(At(image, 99, 0), kOpaqueBlack);  // no scroll yet
  // A line end from row 2 scrolls rows 1..2 over the full 100-pixel width.
  rt::PrintText(image, "ZIRPA!", true);
  EXPECT_EQ(image.text.row, 2);
  EXPECT_EQ(At(image, 99, 0), kOpaqueBlack + 16u);  // right margin beyond the grid moves too
  // The freed row 2 is cleared to backColor 0.
  EXPECT_EQ(At(image, 99, 16), 0u);
  EXPECT_EQ(At(image, 99, 32), kOpaqueBlack + 32u);  // row 3 and the rows below the grid stay
  EXPECT_EQ(At(image, 50, 49), kOpaqueBlack + 49u);
}

TEST(TextSmallImages, OneRowImageScrollsItsOnlyRow) {
  // 40 x 20 gives 5 columns and a single row, with 4 pixel rows below the grid.
  Image image = MakeImage(40, 20, kGrey);
  image.text.backColor = 0;
  rt::PrintText(image, "ABCDEFG", false);  // five columns: wraps twice onto the same row
  EXPECT_EQ(image.text.row, 1);
  EXPECT_EQ(image.text.column, 3);
  // A line end on the only row scrolls it, which clears pixel rows 0..15 to backColor 0 and leaves
  // the 4 rows below grey.
  rt::PrintText(image, "", true);
  EXPECT_EQ(image.text.column, 1);
  for (int y = 0; y < 16; ++y) ASSERT_EQ(At(image, 20, y), 0u);
  for (int y = 16; y < 20; ++y) ASSERT_EQ(At(image, 20, y), kGrey);
}

TEST(TextSmallImages, ImageWithoutACellTakesNoText) {
  // Each size gives zero columns or zero rows, so there is no cell to print in.
  for (const auto& [w, h] : {std::pair{7, 40}, std::pair{40, 15}, std::pair{0, 0}}) {
    Image image = MakeImage(w, h, kGrey);
    rt::PrintText(image, "hello", true);
    for (const Color p : image.pixels()) ASSERT_EQ(p, kGrey);
    // Even a line end leaves the cursor at (1, 1).
    EXPECT_EQ(image.text.row, 1);
    EXPECT_EQ(image.text.column, 1);
  }
}

// ---- The badge: "ZIRPA!" in a player's colour, then the black made transparent -------------------

TEST(TextBadge, LettersInThePlayerColourOnATransparentImage) {
  const std::string zirpa = "ZIRPA!";
  // Colour 0 makes the letters themselves transparent, so then every pixel must end with alpha 0.
  for (const Color colour : {0xFF00A800u, 0xFFFCFC54u, 0xFFA80000u, 0u}) {
    rt::HeadlessHost host;
    rt::Runtime runtime(host);
    const rt::Handle badge = runtime.NewImage(100, 50, 32);
    runtime.SetDestination(badge);
    // The colour passes through SingleFromColor and ColorFromSingle, and the letters must come out
    // with exactly the colour that went in.
    runtime.SetColors(rt::ColorFromSingle(rt::SingleFromColor(colour)));
    // "ZIRPA!" is six cells, x 0..47 on row 1; the default line end then leaves the cursor at (2,
    // 1).
    runtime.PrintString(zirpa);
    // After this call every pixel that is not a letter pixel must have alpha 0, as the loop below
    // checks.
    runtime.SetClearColor(0, badge);
    const Image& image = *runtime.images().Find(badge);
    EXPECT_EQ(image.text.row, 2);
    EXPECT_EQ(image.text.column, 1);
    int letterPixels = 0;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 100; ++x) {
        const bool glyph = x < 48 && y < 16 &&
                           rt::GlyphPixel(static_cast<std::uint8_t>(zirpa[x / 8]), x % 8, y);
        if (glyph && colour != 0) {
          ASSERT_EQ(At(image, x, y), colour) << x << "," << y;
          ++letterPixels;
        } else {
          ASSERT_EQ(At(image, x, y) >> 24, 0u) << std::hex << colour << " " << x << "," << y;
        }
      }
    }
    if (colour != 0) {
      // Makes sure enough letter pixels were actually compared.
      EXPECT_GT(letterPixels, 100);
    }
  }
}

TEST(TextOnTheScreen, ClearingPutsTheCursorHomeAndKeepsTheColours) {
  rt::HeadlessHost host;
  rt::Runtime runtime(host);
  runtime.SetScreenImage(runtime.NewImage(rt::kScreenWidth, rt::kScreenHeight, 32));
  // "1.0" with the default line end moves the cursor from row 39 to row 40.
  runtime.LocateCursor(39, 122);
  runtime.SetColors(0xFFFCFCFCu, 0);
  runtime.PrintString("1.0");
  EXPECT_EQ(runtime.images().Screen()->text.row, 40);
  // Clearing resets the cursor to (1, 1) but keeps both colours.
  runtime.ClearImage();
  EXPECT_EQ(runtime.images().Screen()->text.row, 1);
  EXPECT_EQ(runtime.images().Screen()->text.column, 1);
  EXPECT_EQ(runtime.images().Screen()->text.backColor, 0u);
  EXPECT_EQ(runtime.images().Screen()->text.textColor, 0xFFFCFCFCu);
}

// ---- The runtime's text operations ------------------------------------------------------------

using RuntimeOp = std::function<void(rt::Runtime&)>;

// One call of each text operation, run one by one by the error tests.
const RuntimeOp kTextOps[] = {
    [](rt::Runtime& r) { r.SetColors(0xFF123456u); },
    [](rt::Runtime& r) { r.SetColors(0xFF123456u, 0xFF654321u); },
    [](rt::Runtime& r) { r.LocateCursor(5, 5); },
    [](rt::Runtime& r) { r.PrintString("\xDB"); },
};

// Runs `op` and returns the error it raised, handed over or still pending.
int RunForError(rt::Runtime& runtime, const RuntimeOp& op) {
  try {
    op(runtime);
  } catch (const rt::ErrorRaised& e) {
    return e.number;
  }
  return runtime.PendingError();
}

class RuntimeText : public ::testing::Test {
 protected:
  rt::HeadlessHost host;
  rt::Runtime runtime{host};

  // Adds the image and makes it the destination directly, without Runtime::SetDestination.
  rt::Handle AddImage(int w, int h) {
    const rt::Handle handle = runtime.images().Add(MakeImage(w, h));
    runtime.images().destination = handle;
    return handle;
  }
  // Looks the destination up again on each call, so changing destination changes what Dest
  // returns.
  Image& Dest() { return *runtime.images().Find(runtime.images().destination); }
};

TEST_F(RuntimeText, SetColorsWithTextColourAloneKeepsTheBackground) {
  AddImage(100, 50);
  runtime.SetColors(0xFF00A800u);
  EXPECT_EQ(Dest().text.textColor, 0xFF00A800u);
  // With one argument, the background stays at the image's starting colour.
  EXPECT_EQ(Dest().text.backColor, kOpaqueBlack);
  runtime.SetColors(0xFFFCFCFCu, 0);
  EXPECT_EQ(Dest().text.textColor, 0xFFFCFCFCu);
  EXPECT_EQ(Dest().text.backColor, 0u);
}

TEST_F(RuntimeText, ColoursAndCursorBelongToEachImage) {
  const rt::Handle first = AddImage(100, 50);
  runtime.SetColors(0xFF112233u, 0);
  runtime.LocateCursor(2, 3);
  AddImage(100, 50);
  // The second image has its own default colour and cursor, untouched by the first image's
  // settings.
  EXPECT_EQ(Dest().text.textColor, kWhite);
  EXPECT_EQ(Dest().text.row, 1);
  runtime.images().destination = first;
  EXPECT_EQ(Dest().text.textColor, 0xFF112233u);
  EXPECT_EQ(Dest().text.row, 2);
  EXPECT_EQ(Dest().text.column, 3);
}

TEST_F(RuntimeText, LocateCursorInsideTheGridRoundsTiesToEven) {
  AddImage(rt::kScreenWidth, rt::kScreenHeight);
  const struct {
    double row, column;
    int r, c;
  } cases[] = {{1, 1, 1, 1}, {45, 160, 45, 160}, {44.5, 2.5, 44, 2}, {3.5, 79.5, 4, 80}, {0.6, 1.4, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(RunForError(runtime, [&](rt::Runtime& r) { r.LocateCursor(c.row, c.column); }), 0);
    EXPECT_EQ(Dest().text.row, c.r);
    EXPECT_EQ(Dest().text.column, c.c);
  }
}

TEST_F(RuntimeText, LocateCursorOutsideTheGridRaisesError5AndKeepsTheCursor) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int width, height;
    double row, column;
  } cases[] = {
      {1280, 720, 0, 1},   {1280, 720, 46, 1},  {1280, 720, 1, 0},    {1280, 720, 1, 161},
      {1280, 720, 45.5, 1}, {1280, 720, 0.5, 1}, {1280, 720, -3, 5},  {1280, 720, 1e300, 1},
      {1280, 720, nan, 1},  {100, 50, 4, 1},     {100, 50, 1, 13},    {7, 15, 1, 1},
  };
  for (const auto& c : cases) {
    // A fresh runtime per case, because an error left pending would block the next case.
    rt::HeadlessHost freshHost;
    rt::Runtime fresh(freshHost);
    fresh.images().destination = fresh.images().Add(MakeImage(c.width, c.height));
    Image& image = *fresh.images().Find(fresh.images().destination);
    Locate(image, 1, 1);
    const int error = RunForError(fresh, [&](rt::Runtime& r) { r.LocateCursor(c.row, c.column); });
    EXPECT_EQ(error, rt::kIllegalFunctionCall) << c.width << "x" << c.height << " " << c.row << "," << c.column;
    EXPECT_EQ(image.text.row, 1);
    EXPECT_EQ(image.text.column, 1);
  }
}

TEST_F(RuntimeText, PrintStringPrintsAtTheCursorOfTheDestination) {
  AddImage(rt::kScreenWidth, rt::kScreenHeight);
  runtime.SetColors(0xFFFCFCFCu, 0);
  runtime.LocateCursor(3, 80);
  runtime.PrintString("\xDB", false);
  // Cell (3, 80) begins at pixel (632, 32), and column 81 begins at x = 640.
  EXPECT_EQ(At(Dest(), 632, 32), 0xFFFCFCFCu);
  EXPECT_EQ(Dest().text.column, 81);
  runtime.PrintString("\xDB");  // a line end by default
  EXPECT_EQ(At(Dest(), 640, 32), 0xFFFCFCFCu);
  EXPECT_EQ(Dest().text.row, 4);
  EXPECT_EQ(Dest().text.column, 1);
}

TEST(RuntimeTextErrors, NoDestinationImageRaisesInvalidHandle) {
  // kScreen fails as well because no screen image was set.
  for (const rt::Handle destination : {rt::kFailedImage, rt::Handle{-7}, rt::kScreen}) {
    for (const auto& op : kTextOps) {
      rt::HeadlessHost host;
      rt::Runtime runtime(host);
      runtime.images().destination = destination;  // no image has been made, no screen set
      EXPECT_EQ(RunForError(runtime, op), rt::kInvalidHandle) << destination;
    }
  }
}

TEST(RuntimeTextErrors, NothingHappensWhileAnErrorIsPending) {
  for (const auto& op : kTextOps) {
    rt::HeadlessHost host;
    rt::Runtime runtime(host);
    runtime.images().destination = runtime.images().Add(MakeImage(rt::kScreenWidth, rt::kScreenHeight));
    runtime.RaiseError(rt::kSubscriptOutOfRange);
    // Each operation gives back the pending error, and the loop below shows that colours, cursor
    // and pixels all keep their starting values.
    EXPECT_EQ(RunForError(runtime, op), rt::kSubscriptOutOfRange);
    const Image& image = *runtime.images().Find(runtime.images().destination);
    EXPECT_EQ(image.text.textColor, kWhite);
    EXPECT_EQ(image.text.backColor, kOpaqueBlack);
    EXPECT_EQ(image.text.row, 1);
    EXPECT_EQ(image.text.column, 1);
    for (const Color p : image.pixels()) ASSERT_EQ(p, 0u);
  }
}

}  // namespace
