// Rendering of ship designs and their sprite sheets.
#include "tools/asset_gen/ship_render.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Rasterises a ship design into an antialiased canvas and assembles four-way sprite sheets.
// RenderShip takes 4 x 4 subsamples per pixel. At each subsample it shades the topmost non-flame
// shape found by TestShape through ShadeSurface, and separately blends every flame shape in paint
// order. It then grows the body coverage into a dark outline and layers the outline, flame and
// body onto the canvas in that order. BuildSheet renders at scale 1, rejects ships touching the
// cell border, and copies the cell four times, rotating it between copies.
constexpr int kSubsamples = 4;           // per pixel edge: 16 samples a pixel
constexpr double kBevel = 1.25;          // edge width that catches or loses the light
// The vector (-0.6, -0.8) has length 1, so `facing` is the cosine between an edge's outward normal
// and the light: a top edge with normal (0, -1) gives 0.8, and a bottom edge gives -0.8.
constexpr double kLightX = -0.6, kLightY = -0.8;  // towards the light, upper left
const Rgb kOutline = Hex(0x0A0C16);
const Rgb kWhite{1, 1, 1};

Rgb ShadeSurface(const Shape& s, const Hit& hit, double x, double y) {
  // rim is 1 on the shape's edge and falls to 0 at 1.25 design units inside, so only a thin border
  // is lit or darkened; at edgeDistance 0.625 it is 0.5.
  const double rim = Clamp01(1 - hit.edgeDistance / kBevel);
  const double facing = hit.nx * kLightX + hit.ny * kLightY;
  switch (s.finish) {
    case Finish::Hull: {
      // Hull: on the top edge (rim 1, facing 0.8) the factor is 1 + 0.44 - 0.1 = 1.34; on the
      // bottom edge it is 0.46; deep inside it stays 1. `overall` then darkens downwards, from 1.1
      // at y = 0 to 0.88 at y = 32.
      const double bevel = 1 + rim * (0.55 * facing - 0.1);
      const double overall = 1.1 - 0.22 * (y / kShipCell);
      return s.color * (bevel * overall);
    }
    case Finish::Glass: {
      Rgb c = s.color * (0.7 + 0.3 * (1 - rim) + 0.35 * rim * facing);
      if (s.kind == Shape::Kind::Oval) {
        // Ovals get a specular spot up and left of the centre, with a radius of half the smaller
        // radius; it adds up to 0.75 white at its middle and falls off quadratically.
        const double hx = s.centre.x - 0.35 * s.rx, hy = s.centre.y - 0.4 * s.ry;
        const double hr = 0.5 * (s.rx < s.ry ? s.rx : s.ry);
        const double dx = x - hx, dy = y - hy;
        const double spot = Clamp01(1 - std::sqrt(dx * dx + dy * dy) / hr);
        c = c + kWhite * (0.75 * spot * spot);
      }
      return c;
    }
    case Finish::Lamp:
      return s.color + kWhite * (0.35 * (1 - rim));
    case Finish::Flame:
      break;
  }
  return s.color;
}

// Per-pixel buffers indexed y * size + x. Body colour is averaged over hit subsamples only, so
// antialiasing lives in `coverage`; flame colour is normalised by the summed flame alpha.
struct Sample {
  std::vector<double> coverage;  // body, per pixel
  std::vector<Rgb> body;         // mean body colour
  std::vector<double> flameAlpha;
  std::vector<Rgb> flame;
};

}  // namespace

Canvas RenderShip(const ShipDesign& design, int scale) {
  const int size = kShipCell * scale;
  const std::size_t count = static_cast<std::size_t>(size) * size;
  Sample px{std::vector<double>(count, 0), std::vector<Rgb>(count), std::vector<double>(count, 0), std::vector<Rgb>(count)};
  // Converts subsample indices to design units. At scale 2, step is 1/8: pixel x = 3 with sx = 0
  // samples design x = (12 + 0 + 0.5) / 8 = 1.5625.
  const double step = 1.0 / (kSubsamples * scale);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgb bodySum, flameSum;
      int bodyHits = 0;
      double flameAlphaSum = 0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          const double dx = (x * kSubsamples + sx + 0.5) * step;
          const double dy = (y * kSubsamples + sy + 0.5) * step;
          // Walks backwards so the first hit is the topmost shape, since later shapes lie on top.
          // It breaks at once, so one shape colours each subsample. Flames are skipped here and
          // blended below.
          for (std::size_t i = design.shapes.size(); i-- > 0;) {
            const Shape& s = design.shapes[i];
            if (s.finish == Finish::Flame) continue;
            const Hit hit = TestShape(s, dx, dy);
            if (!hit.inside) continue;
            bodySum = bodySum + ShadeSurface(s, hit, dx, dy);
            ++bodyHits;
            break;
          }
          double a = 0;
          Rgb c;
          // Flames are blended forwards, each over the ones before it, with premultiplied colour
          // in `c`. fa is 0.6 at a flame's edge and reaches 1 from t = 0.5 inwards. Two
          // overlapping flames of fa 0.6 give a = 0.6 + 0.6 * 0.4 = 0.84.
          for (const Shape& s : design.shapes) {
            if (s.finish != Finish::Flame) continue;
            const Hit hit = TestShape(s, dx, dy);
            if (!hit.inside) continue;
            const double t = hit.edgeDistance / (s.rx < s.ry ? s.rx : s.ry);  // 0 at the edge, 1 in the middle
            const double fa = Clamp01(0.6 + 0.8 * t);
            c = c * (1 - fa) + Mix(s.color, kWhite, t * 0.9) * fa;
            a = a + fa * (1 - a);
          }
          flameSum = flameSum + c;
          flameAlphaSum += a;
        }
      }
      const std::size_t i = static_cast<std::size_t>(y) * size + x;
      const double samples = kSubsamples * kSubsamples;
      px.coverage[i] = bodyHits / samples;
      // Dividing by the hit count, not by 16, keeps edge pixels from darkening: 4 hits give
      // coverage 0.25 with the full mean colour. With no hits the colour is left as constructed,
      // and its coverage is 0.
      if (bodyHits > 0) px.body[i] = bodySum * (1.0 / bodyHits);
      px.flameAlpha[i] = flameAlphaSum / samples;
      // flameSum holds premultiplied colour, so dividing by the alpha sum recovers the plain flame
      // colour.
      if (flameAlphaSum > 0) px.flame[i] = flameSum * (1.0 / flameAlphaSum);
    }
  }
  // The outline: the body's coverage grown by `scale` pixels, drawn dark beneath the body.
  Canvas out(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double outline = 0;
      // Dilates coverage within a radius of scale + 1. Neighbours up to `scale` away weigh 1, and
      // the weight fades to 0 at scale + 1: at scale 1, the diagonal neighbour (distance 1.414)
      // weighs 0.586. The maximum, not the sum, keeps the outline alpha at or below 1.
      for (int oy = -scale - 1; oy <= scale + 1; ++oy) {
        for (int ox = -scale - 1; ox <= scale + 1; ++ox) {
          const int nx = x + ox, ny = y + oy;
          if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
          const double weight = Clamp01(scale + 1 - std::sqrt(static_cast<double>(ox * ox + oy * oy)));
          const double v = px.coverage[static_cast<std::size_t>(ny) * size + nx] * weight;
          if (v > outline) outline = v;
        }
      }
      const std::size_t i = static_cast<std::size_t>(y) * size + x;
      // Each Over covers the earlier layers by its alpha, so the outline shows only where the
      // flame and body leave it uncovered.
      out.Over(x, y, kOutline, outline);
      out.Over(x, y, px.flame[i], px.flameAlpha[i]);
      out.Over(x, y, px.body[i], px.coverage[i]);
    }
  }
  return out;
}

Canvas RotateClockwise(const Canvas& square) {
  const int n = square.width();
  Canvas out(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) out.Set(x, y, square.color(y, n - 1 - x), square.alpha(y, n - 1 - x));
  return out;
}

// At scale 1 the canvas is exactly kShipCell square. The border test reads alpha, so the dilated
// outline counts as part of the ship.
Canvas BuildSheet(const ShipDesign& design) {
  Canvas cell = RenderShip(design, 1);
  for (int i = 0; i < kShipCell; ++i) {
    if (cell.alpha(i, 0) > 0 || cell.alpha(i, kShipCell - 1) > 0 || cell.alpha(0, i) > 0 ||
        cell.alpha(kShipCell - 1, i) > 0)
      throw std::logic_error("ship " + design.name + " reaches the edge of its cell");
  }
  Canvas sheet(4 * kShipCell, kShipCell);
  // Copying before each rotation places the cells left to right facing up, right, down and left.
  for (int k = 0; k < 4; ++k) {
    for (int y = 0; y < kShipCell; ++y)
      for (int x = 0; x < kShipCell; ++x) sheet.Set(k * kShipCell + x, y, cell.color(x, y), cell.alpha(x, y));
    cell = RotateClockwise(cell);
  }
  return sheet;
}

}  // namespace assetgen
