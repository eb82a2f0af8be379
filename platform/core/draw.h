// Drawing on one image in whole pixels: blits, lines, boxes, ellipses, flood fill and
// single pixels. Every colour is blended by the rule of blend.h and every pixel outside
// the image is skipped. Pure functions of an Image, so they are usable without a Runtime.
#pragma once

#include "platform/core/image.h"
#include "platform/core/types.h"

namespace rt {

// Pixel coordinates are kept within +-kCoordLimit so that the exact integer geometry
// below never overflows; anything that far out is off every image anyway.
inline constexpr int kCoordLimit = 1 << 28;

// A game coordinate as a whole pixel: rounded as every conversion is (ties to even),
// kept within +-kCoordLimit; not-a-number goes far off the image.
int PixelCoord(double v);

// Every pixel := color, without blending; the image is opaque exactly when color is.
void FillImage(Image& image, Color color);
// Once: every pixel whose red, green and blue equal those of `color` gets alpha 0.
void MakeColorTransparent(Image& image, Color color);
// Decides Image::opaque afresh by looking at every pixel.
void RefreshOpaque(Image& image);

void PlotPixel(Image& image, int x, int y, Color color);
// Both ends included; one pixel per column (per row for a steep line), the one nearest
// the exact line, halves going down (right). The pixels do not depend on which end is
// given first.
void DrawLine(Image& image, int x1, int y1, int x2, int y2, Color color);
// Outline and filled box between two corners, both included, in any order.
void DrawBox(Image& image, int x1, int y1, int x2, int y2, Color color);
void FillBox(Image& image, int x1, int y1, int x2, int y2, Color color);
// The closed outline of the ellipse with horizontal radius rx and vertical radius ry
// around (cx, cy): the pixels of the filled shape x^2/(rx+1/2)^2 + y^2/(ry+1/2)^2 <= 1
// that have a left, right, upper or lower neighbour outside it. Each pixel is drawn
// once; a 4-connected flood fill started inside never leaks through it. A radius of 0
// gives a line or a single pixel; a negative radius draws nothing.
void DrawEllipse(Image& image, int cx, int cy, double rx, double ry, Color color);
// Fills the region of pixels reachable from (x, y) by left, right, up and down steps
// without entering a pixel of exactly the border colour. Every pixel of the region gets
// the fill colour blended over it exactly once, pixels already of the fill colour
// included. Nothing happens when (x, y) is outside the image or of the border colour.
void FloodFill(Image& image, int x, int y, Color fill, Color border);

// Draws the source rectangle (sx1, sy1)-(sx2, sy2), corners included and in any order,
// unscaled with its top-left corner at (x, y). Parts of the rectangle outside the source
// draw nothing. `target` and `source` must be different images.
void BlitCell(Image& target, const Image& source, int x, int y, int sx1, int sy1, int sx2, int sy2);
void BlitWhole(Image& target, const Image& source, int x, int y);
// Draws the whole source stretched into (x1, y1)-(x2, y2), corners included and in any
// order: each target pixel takes the source pixel under its centre (nearest neighbour).
void BlitStretched(Image& target, const Image& source, int x1, int y1, int x2, int y2);

}  // namespace rt
