// A ship design: flat shapes on a 32 x 32 drawing of the ship facing up (nose at small
// y), each with a colour and a finish. The renderer turns a design into pixels at any
// size; builders make the left-right mirrored shapes most hulls are made of.
#pragma once

#include <string>
#include <vector>

#include "tools/asset_gen/raster.h"

namespace assetgen {

struct Pt {
  double x, y;
};

enum class Finish {
  Hull,   // painted metal: lit from the upper left, bevelled edges
  Glass,  // canopy: dark, with a highlight
  Lamp,   // glows in its own colour, no shading
  Flame,  // engine exhaust: soft, translucent, behind the hull outline
};

struct Shape {
  enum class Kind { Polygon, Oval, Bar } kind = Kind::Polygon;
  std::vector<Pt> points;   // Polygon: corners; Bar: the two ends
  Pt centre{0, 0};          // Oval
  double rx = 0, ry = 0;    // Oval radii
  double width = 0;         // Bar thickness
  Rgb color;
  Finish finish = Finish::Hull;
};

struct ShipDesign {
  std::string name;
  std::vector<Shape> shapes;  // painted in order: later shapes lie on top
};

// Where a point of the design meets one shape.
struct Hit {
  bool inside = false;
  double edgeDistance = 0;  // distance to the shape's edge (inside only)
  double nx = 0, ny = 0;    // outward normal of the nearest edge
};
Hit TestShape(const Shape& shape, double x, double y);

// Builders. Coordinates are those of the 32 x 32 up-facing drawing; the ship's axis is x = 16.
// A polygon symmetric about the axis from its right half, first and last point on the axis.
Shape Symmetric(std::vector<Pt> rightHalf, Rgb color, Finish finish = Finish::Hull);
Shape Polygon(std::vector<Pt> points, Rgb color, Finish finish = Finish::Hull);
Shape Oval(double cx, double cy, double rx, double ry, Rgb color, Finish finish = Finish::Hull);
Shape Bar(double x1, double y1, double x2, double y2, double width, Rgb color, Finish finish = Finish::Hull);
// The shape mirrored across the axis.
Shape Mirrored(const Shape& shape);
// Appends a shape and its mirror image.
void AddPair(std::vector<Shape>& shapes, const Shape& shape);

// The ten ships, in the order of their sheet numbers.
std::vector<ShipDesign> AllShipDesigns();

}  // namespace assetgen
