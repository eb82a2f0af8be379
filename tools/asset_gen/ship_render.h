// Turns a ship design into pixels: supersampled shapes, bevel shading, a dark outline
// that keeps the ship readable on any backdrop or player colour, and engine glow.
#pragma once

#include "tools/asset_gen/raster.h"
#include "tools/asset_gen/ship_shapes.h"

namespace assetgen {

constexpr int kShipCell = 32;

// The ship facing up on a transparent (32 * scale) square canvas.
Canvas RenderShip(const ShipDesign& design, int scale);
// A square canvas turned a quarter clockwise: what faced up then faces right.
Canvas RotateClockwise(const Canvas& square);
// The sprite sheet: four 32 x 32 cells side by side facing up, right, down and left.
// Throws std::logic_error when the ship reaches the cell's outermost ring of pixels.
Canvas BuildSheet(const ShipDesign& design);

}  // namespace assetgen
