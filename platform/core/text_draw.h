// Printing on an image's text grid of 8 x 16 cells (width / 8 columns, height / 16 rows):
// glyph cells in the image's text and background colours, the cursor, wrapping at the right
// edge and scrolling. Pure functions on an Image; the runtime's text operations use them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/image.h"

namespace rt {

// Whether (row, column) is a cell of the image's grid (rows and columns count from 1).
bool CellInGrid(const Image& image, int row, int column);

// The lowest row that a line end scrolls. Every row but the last one scrolls; the last row is
// reached only by placing the cursor there. An image of a single text row scrolls that row.
int LastScrollRow(const Image& image);

// Draws the glyph of `code` into cell (row, column), which must be in the grid: set glyph
// pixels in the text colour, the others in the background colour, both blended.
void DrawGlyph(Image& image, int row, int column, std::uint8_t code, Color text, Color back);

// Fills text row `row` (16 pixel rows, the full width) with the background colour without
// blending, as clearing does; the cursor stays where it is.
void ClearTextRow(Image& image, int row);

// Moves rows 2 .. LastScrollRow up by one row (16 pixel rows, the full width of the image) and
// fills the freed row with the background colour, without blending.
void ScrollTextRows(Image& image);

// The cursor to column 1 of the next row; from the last scrolling row or below, the scrolling
// rows move up instead and the cursor stands at column 1 of the last scrolling row.
void TextLineEnd(Image& image);

// The cell where the next glyph will go: the cursor, or after a glyph in the last column,
// column 1 of the row the wrap will lead to (the last scrolling row when it scrolls).
struct TextCell {
  int row = 1, column = 1;
};
TextCell NextGlyphCell(const Image& image);

// Prints `text` at the image's cursor, one glyph per byte (control bytes too), and leaves the
// cursor after it. A glyph that would pass the right edge goes to column 1 of the next row, so
// after a glyph in the last column the cursor column is columns + 1 until the next glyph or
// line end. An image too small for one cell takes no text.
void PrintText(Image& image, std::string_view text, bool lineEnd);

}  // namespace rt
