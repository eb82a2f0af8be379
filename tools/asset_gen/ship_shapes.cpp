// Shape tests and builders for the ship designs.
#include "tools/asset_gen/ship_shapes.h"

#include <cmath>

namespace assetgen {

namespace {

// Tests points against polygons, ovals and bars, and builds such shapes in the 32 x 32 design
// space. TestShape dispatches on the kind. Each test returns whether the point is inside, its
// distance to the nearest edge and a unit normal pointing from the point towards that edge, which
// ShadeSurface uses for bevel lighting. The builders fill one Shape each; Symmetric and Mirrored
// reflect x across the axis x = 16, so a hull can be described by one side.
constexpr double kAxis = 16;

struct Nearest {
  double distance;
  double px, py;  // nearest point
};

// Projects the point onto segment ab and clamps to its ends. A zero-length segment uses t = 0, the
// point a.
Nearest NearestOnSegment(Pt a, Pt b, double x, double y) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double len2 = ex * ex + ey * ey;
  double t = len2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0;
  t = Clamp01(t);
  const double px = a.x + ex * t, py = a.y + ey * t;
  const double dx = x - px, dy = y - py;
  return {std::sqrt(dx * dx + dy * dy), px, py};
}

Hit TestPolygon(const std::vector<Pt>& pts, double x, double y) {
  Hit hit;
  bool inside = false;
  const std::size_t n = pts.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Pt a = pts[i], b = pts[j];
    // Even-odd crossing test. Its strict `> y` comparisons count a corner shared by two edges
    // once, and they skip horizontal edges, so the division never sees b.y == a.y.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  if (!inside) return hit;
  hit.inside = true;
  double best = 1e30;
  // The nearest edge point gives both the edge distance and the normal. A point lying on an edge
  // gets that edge's perpendicular instead, whose sign depends on the order of the corners.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Nearest near = NearestOnSegment(pts[j], pts[i], x, y);
    if (near.distance < best) {
      best = near.distance;
      if (near.distance > 1e-9) {
        hit.nx = (near.px - x) / near.distance;
        hit.ny = (near.py - y) / near.distance;
      } else {
        const double ex = pts[i].x - pts[j].x, ey = pts[i].y - pts[j].y;
        const double len = std::sqrt(ex * ex + ey * ey);
        hit.nx = ey / len;
        hit.ny = -ex / len;
      }
    }
  }
  hit.edgeDistance = best;
  return hit;
}

Hit TestOval(const Shape& s, double x, double y) {
  Hit hit;
  const double dx = x - s.centre.x, dy = y - s.centre.y;
  // q is 1 on the ellipse. The edge distance scales 1 - sqrt(q) by the smaller radius; this is
  // exact for a circle. For rx 4, ry 2 and dx 2, dy 0 it gives 1, though the edge lies 2 away
  // along x.
  const double q = (dx * dx) / (s.rx * s.rx) + (dy * dy) / (s.ry * s.ry);
  if (q > 1) return hit;
  hit.inside = true;
  const double r = std::sqrt(q);
  hit.edgeDistance = (1 - r) * (s.rx < s.ry ? s.rx : s.ry);
  // The gradient of q is perpendicular to the ellipse's level curves. At the exact centre it
  // vanishes, and the normal defaults to straight up.
  const double gx = dx / (s.rx * s.rx), gy = dy / (s.ry * s.ry);
  const double glen = std::sqrt(gx * gx + gy * gy);
  if (glen > 1e-12) {
    hit.nx = gx / glen;
    hit.ny = gy / glen;
  } else {
    hit.ny = -1;
  }
  return hit;
}

Hit TestBar(const Shape& s, double x, double y) {
  Hit hit;
  const Nearest near = NearestOnSegment(s.points[0], s.points[1], x, y);
  // Clamping the nearest point to the segment gives the bar round ends: a capsule `width` thick.
  const double half = s.width / 2;
  if (near.distance > half) return hit;
  hit.inside = true;
  hit.edgeDistance = half - near.distance;
  if (near.distance > 1e-9) {
    hit.nx = (x - near.px) / near.distance;
    hit.ny = (y - near.py) / near.distance;
  } else {
    hit.ny = -1;
  }
  return hit;
}

}  // namespace

Hit TestShape(const Shape& shape, double x, double y) {
  switch (shape.kind) {
    case Shape::Kind::Polygon: return TestPolygon(shape.points, x, y);
    case Shape::Kind::Oval: return TestOval(shape, x, y);
    case Shape::Kind::Bar: return TestBar(shape, x, y);
  }
  return {};
}

Shape Symmetric(std::vector<Pt> rightHalf, Rgb color, Finish finish) {
  std::vector<Pt> pts = rightHalf;
  // Mirrors the points from the second-last down to the second, skipping the two on the axis so
  // they are not doubled: right half A B C D becomes A B C D C' B'.
  for (std::size_t i = rightHalf.size() - 1; i-- > 1;) pts.push_back({2 * kAxis - rightHalf[i].x, rightHalf[i].y});
  return Polygon(std::move(pts), color, finish);
}

Shape Polygon(std::vector<Pt> points, Rgb color, Finish finish) {
  Shape s;
  s.kind = Shape::Kind::Polygon;
  s.points = std::move(points);
  s.color = color;
  s.finish = finish;
  return s;
}

Shape Oval(double cx, double cy, double rx, double ry, Rgb color, Finish finish) {
  Shape s;
  s.kind = Shape::Kind::Oval;
  s.centre = {cx, cy};
  s.rx = rx;
  s.ry = ry;
  s.color = color;
  s.finish = finish;
  return s;
}

Shape Bar(double x1, double y1, double x2, double y2, double width, Rgb color, Finish finish) {
  Shape s;
  s.kind = Shape::Kind::Bar;
  s.points = {{x1, y1}, {x2, y2}};
  s.width = width;
  s.color = color;
  s.finish = finish;
  return s;
}

Shape Mirrored(const Shape& shape) {
  Shape m = shape;
  // Both the points and the centre are reflected, whatever the kind, so any shape mirrors
  // correctly.
  for (Pt& p : m.points) p.x = 2 * kAxis - p.x;
  m.centre.x = 2 * kAxis - m.centre.x;
  return m;
}

void AddPair(std::vector<Shape>& shapes, const Shape& shape) {
  shapes.push_back(shape);
  shapes.push_back(Mirrored(shape));
}

}  // namespace assetgen
