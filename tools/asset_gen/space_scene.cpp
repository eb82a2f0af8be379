// Sky, nebula, stars and planets for the space pictures.
#include "tools/asset_gen/space_scene.h"

#include <cmath>

#include "tools/asset_gen/noise.h"

namespace assetgen {

// Paints the layers of a space picture onto a canvas: an opaque vertical gradient, noise-shaped
// nebula light, seeded random stars, and a shaded planet with a ring. PaintSky sets every pixel
// opaque, and the other painters add light or blend over it, so the sky goes first. RenderTitle
// then paints the back ring, the planet and the front ring, in that order. Nebula and stars add
// light through AddLight, scaled by a per-pixel weight callback. The planet and ring use Over with
// fractional coverage for smooth edges.
void PaintSky(Canvas& canvas, Rgb top, Rgb bottom) {
  for (int y = 0; y < canvas.height(); ++y) {
    // Runs from 0 on the top row to 1 on the bottom row: with height 600, row 300 blends at 300 /
    // 599.
    const Rgb c = Mix(top, bottom, static_cast<double>(y) / (canvas.height() - 1));
    for (int x = 0; x < canvas.width(); ++x) canvas.Set(x, y, c, 1.0);
  }
}

void PaintNebula(Canvas& canvas, const NebulaStyle& style, const std::function<double(double, double)>& weight) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // style.scale turns pixels into noise units: at 1/260, one coarsest noise cell spans 260
      // pixels.
      const double px = x * style.scale, py = y * style.scale;
      // Domain warping turns round blobs into streaky, wind-blown clouds.
      const double wx = Fractal(px + 3.1, py + 7.9, 3, style.seed + 11) - 0.5;
      // Distinct offsets and seeds keep the two warp fields independent of each other and of the
      // main noise.
      const double wy = Fractal(px + 9.4, py + 1.7, 3, style.seed + 23) - 0.5;
      const double n = Fractal(px + wx * 1.6, py + wy * 1.6, 6, style.seed);
      // The core ramp starts 0.12 above the threshold where density starts, so thin haze keeps
      // colorA and only denser cloud moves towards colorB.
      const double density = SmoothStep(style.threshold, 0.85, n);
      if (density <= 0) continue;
      const double core = SmoothStep(style.threshold + 0.12, 0.9, n);
      const double w = weight(x + 0.5, y + 0.5);
      const Rgb c = Mix(style.colorA, style.colorB, core) * (density * style.strength * w);
      canvas.AddLight(x, y, c);
    }
  }
}

namespace {

const Rgb kStarTints[] = {Hex(0xFFFFFF), Hex(0xCFE0FF), Hex(0xFFF2D8), Hex(0xFFD8B0), Hex(0xB8D0FF)};

// A soft round star: light falls off as 1 / (1 + (r/s)^2)^2, cut off at `reach`.
void PaintGlow(Canvas& canvas, double sx, double sy, double size, double peak, double reach, Rgb tint) {
  const int x0 = static_cast<int>(std::floor(sx - reach)), x1 = static_cast<int>(std::floor(sx + reach));
  const int y0 = static_cast<int>(std::floor(sy - reach)), y1 = static_cast<int>(std::floor(sy + reach));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Measured from pixel centres. `fade` forces the light to 0 at `reach`, so the cutoff leaves
      // no hard ring. For a faint star (size 0.45, reach 1.2) at r = 0.5: q = 2.23, fade = 0.83,
      // light = peak * 0.17.
      const double dx = x + 0.5 - sx, dy = y + 0.5 - sy;
      const double r2 = dx * dx + dy * dy;
      if (r2 > reach * reach) continue;
      const double q = 1 + r2 / (size * size);
      const double fade = 1 - r2 / (reach * reach);
      canvas.AddLight(x, y, tint * (peak / (q * q) * fade));
    }
  }
}

void PaintSpikes(Canvas& canvas, double sx, double sy, double length, double peak, Rgb tint) {
  const int cx = static_cast<int>(std::floor(sx)), cy = static_cast<int>(std::floor(sy));
  const int reach = static_cast<int>(length);
  // Spikes start 2 pixels out, where the glow dominates. With length 8, d = 2 gives t = 1 - 2/9 =
  // 0.78 and strength peak * 0.6. The pixel reach is truncated to an integer.
  for (int d = 2; d <= reach; ++d) {
    const double t = 1 - static_cast<double>(d) / (length + 1);
    const Rgb c = tint * (peak * t * t);
    canvas.AddLight(cx + d, cy, c);
    canvas.AddLight(cx - d, cy, c);
    canvas.AddLight(cx, cy + d, c);
    canvas.AddLight(cx, cy - d, c);
  }
}

}  // namespace

void PaintStars(Canvas& canvas, const StarCounts& counts, const std::function<double(double, double)>& weight) {
  // One generator is drawn in a fixed order, so a seed always yields the same sky. Changing the
  // faint or medium counts shifts every star drawn after them.
  Rng rng(counts.seed);
  const double w = canvas.width(), h = canvas.height();
  for (int i = 0; i < counts.faint; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(0, h);
    const double peak = rng.Range(0.08, 0.42);
    const Rgb tint = kStarTints[rng.Below(5)];
    PaintGlow(canvas, x, y, 0.45, peak * weight(x, y), 1.2, tint);
  }
  for (int i = 0; i < counts.medium; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(0, h);
    const double peak = rng.Range(0.45, 0.85);
    const double size = rng.Range(0.55, 0.8);
    const Rgb tint = kStarTints[rng.Below(5)];
    PaintGlow(canvas, x, y, size, peak * weight(x, y), 3.0, tint);
  }
  for (int i = 0; i < counts.bright; ++i) {
    // Bright stars stay 12 pixels from the borders, beyond their 9-pixel halo and their spikes of
    // at most 10 pixels.
    const double x = rng.Range(12, w - 12), y = rng.Range(12, h - 12);
    const double k = weight(x, y);
    const Rgb tint = kStarTints[rng.Below(5)];
    PaintGlow(canvas, x, y, 0.9, 1.1 * k, 3.5, tint);
    PaintGlow(canvas, x, y, 3.0, 0.10 * k, 9.0, tint);
    PaintSpikes(canvas, x, y, rng.Range(6, 11), 0.55 * k, tint);
  }
}

namespace {

struct Vec3 {
  double x, y, z;
};

Vec3 Normalised(double x, double y, double z) {
  const double len = std::sqrt(x * x + y * y + z * z);
  return {x / len, y / len, z / len};
}

}  // namespace

void PaintPlanet(Canvas& canvas, const PlanetStyle& s) {
  // The sun stands a little in front of the picture plane, so the lit side is a wide crescent.
  const Vec3 light = Normalised(s.lightX, s.lightY, 0.55);
  // For radius 78, the rim is 3.51 pixels and the loop reaches 81.51 from the centre.
  const double rimWidth = s.radius * 0.045;
  const double reach = s.radius + rimWidth;
  const int x0 = static_cast<int>(std::floor(s.cx - reach)), x1 = static_cast<int>(std::floor(s.cx + reach));
  const int y0 = static_cast<int>(std::floor(s.cy - reach)), y1 = static_cast<int>(std::floor(s.cy + reach));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double dx = x + 0.5 - s.cx, dy = y + 0.5 - s.cy;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > reach) continue;
      const double ux = dx / s.radius, uy = dy / s.radius;
      // How much the rim faces the sun, seen from the front.
      const double facing = Clamp01((ux * light.x + uy * light.y) / (d / s.radius + 1e-9) * 0.8 + 0.35);
      if (d > s.radius - 0.5) {
        // The glow is full at the planet's radius and falls to 0 at `reach`, quadratically.
        const double t = Clamp01(1 - (d - s.radius) / rimWidth);
        canvas.AddLight(x, y, s.atmosphere * (t * t * facing * 0.8));
      }
      // Coverage is 1 up to half a pixel inside the radius and 0 from half a pixel outside, linear
      // between: an antialiased disc edge.
      const double coverage = Clamp01(s.radius - d + 0.5);
      if (coverage <= 0) continue;
      // nz is the z part of a unit-sphere normal, 1 at the disc's centre and 0 at its edge.
      const double nz2 = 1 - ux * ux - uy * uy;
      const double nz = nz2 > 0 ? std::sqrt(nz2) : 0;
      const double lambert = Clamp01(ux * light.x + uy * light.y + nz * light.z);
      // Bands follow latitude, wobbled by noise so they look like weather, not stripes.
      const double wobble = Fractal(ux * 3 + 4.2, uy * 3 + 8.1, 4, s.seed + 5) - 0.5;
      // The x argument is fixed, so the bands vary only with latitude plus the wobble.
      const double band = Fractal(0.37, (uy + wobble * 0.18) * s.bandScale, 3, s.seed);
      const double spots = Fractal(ux * 5, uy * 9, 4, s.seed + 9);
      const Rgb surface = Mix(s.shade, s.lit, Clamp01(band * 1.3 - 0.15 + (spots - 0.5) * 0.35));
      // Limb darkening runs from 0.55 at the edge to 1 at the centre.
      const double limb = 0.55 + 0.45 * nz;
      Rgb c = surface * (s.brightness * (0.04 + 0.96 * lambert) * limb);
      // Haze thickens towards the edge on the day side.
      const double edge = 1 - nz;
      // edge cubed keeps the haze near the rim: at nz = 0.5 it contributes 0.125 * lambert * 0.9.
      c = c + s.atmosphere * (edge * edge * edge * lambert * 0.9);
      canvas.Over(x, y, c, coverage);
    }
  }
}

void PaintPlanetRing(Canvas& canvas, const PlanetStyle& p, const RingStyle& r, bool front) {
  // a and b are the ring's horizontal and vertical pixel radii. The loop box adds 1 pixel of
  // margin on each side.
  const double a = r.outerRadius * p.radius;
  const int x0 = static_cast<int>(std::floor(p.cx - a - 1)), x1 = static_cast<int>(std::floor(p.cx + a + 1));
  const double b = a * r.tilt;
  const int y0 = static_cast<int>(std::floor(p.cy - b - 1)), y1 = static_cast<int>(std::floor(p.cy + b + 1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - p.cx) / p.radius, dy = (y + 0.5 - p.cy) / p.radius;
      // Lower half of the ellipse is the near side.
      if ((dy > 0) != front) continue;
      // Dividing dy by the tilt undoes the squash, giving the radius in planet radii on the ring's
      // own plane.
      const double rr = std::sqrt(dx * dx + (dy / r.tilt) * (dy / r.tilt));
      if (rr < r.innerRadius || rr > r.outerRadius) continue;
      const double across = (rr - r.innerRadius) / (r.outerRadius - r.innerRadius);
      // The noise varies only across the ring, making concentric grooves; its fixed seed gives
      // every ring the same groove pattern.
      const double grooves = 0.55 + 0.45 * ValueNoise(across * 14, 0.5, 77);
      // Opacity fades in over the inner 8% of the width and out over the outer 10%.
      const double edges = SmoothStep(0, 0.08, across) * SmoothStep(1, 0.9, across);
      const double opacity = r.opacity * grooves * edges;
      // Behind the disc the planet hides the ring.
      if (!front && dx * dx + dy * dy < 1) continue;
      canvas.Over(x, y, r.color, opacity);
    }
  }
}

}  // namespace assetgen
