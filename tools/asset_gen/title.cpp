// The title picture: the game's name in chrome arcade letters over a space scene with a
// ringed planet and two ships at play. Its lower band is kept dark: the game prints
// the version number and the scrolling credits line over it.
#include <cmath>
#include <vector>

#include "tools/asset_gen/lettering.h"
#include "tools/asset_gen/pictures.h"
#include "tools/asset_gen/ship_render.h"
#include "tools/asset_gen/space_scene.h"

namespace assetgen {

namespace {

constexpr double kDarkBandTop = 530;  // from here down the picture stays dark for the texts
constexpr double kFadeStart = 440;
constexpr double kDarkBandLevel = 0.2;

struct Stop {
  double at;
  std::uint32_t color;
};

// Chrome: sky above a sharp horizon, sunset below it.
Rgb ChromeAt(double t) {
  static const Stop stops[] = {{0.0, 0xFFFFFF}, {0.47, 0x6CB8F4}, {0.5, 0x1A1240}, {0.53, 0x5A1E72},
                               {0.78, 0xFF6438}, {1.0, 0xFFE29A}};
  if (t <= 0) return Hex(stops[0].color);
  for (std::size_t i = 1; i < sizeof(stops) / sizeof(stops[0]); ++i)
    if (t <= stops[i].at)
      return Mix(Hex(stops[i - 1].color), Hex(stops[i].color), (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  return Hex(stops[5].color);
}

double BottomFade(double y) { return 1 - (1 - kDarkBandLevel) * SmoothStep(kFadeStart, kDarkBandTop, y); }

void PaintTitleWord(Canvas& c) {
  const std::string name = "SELVANOZIRPA";
  WordLayout layout;
  layout.unit = 10.4;
  layout.stroke = 13;
  layout.gap = 8;
  layout.slant = 0.16;
  const double width = Word::Width(name, layout);
  layout.left = (kPictureWidth - width) / 2 - 12;  // the lean carries the tops rightwards
  layout.top = 96;
  const Word word(name, layout);
  const double height = word.Height();
  const int depth = 9;  // extrusion, pixels down and to the right
  const Rgb glow = Hex(0x8A40FF);
  const Rgb sideTop = Hex(0x3A1F6A), sideBottom = Hex(0x120822);
  const Rgb rim = Hex(0x0B0618);
  const int x0 = 0, x1 = kPictureWidth;
  const int y0 = static_cast<int>(layout.top) - 40, y1 = static_cast<int>(layout.top + height) + 50;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = word.Distance(px, py);
      if (d > 34 + depth) continue;
      // Soft violet glow around the letters.
      if (d > 0) {
        const double g = Clamp01(1 - d / 34);
        c.AddLight(x, y, glow * (0.32 * g * g));
      }
      // The extruded sides, nearest layer first.
      double side = 1e30;
      int layer = 0;
      for (int k = 1; k <= depth && side > -0.5; ++k) {
        const double dk = word.Distance(px - k * 0.55, py - k * 0.85);
        if (dk < side) {
          side = dk;
          layer = k;
        }
      }
      if (side < 0.5) c.Over(x, y, Mix(sideTop, sideBottom, static_cast<double>(layer) / depth), Clamp01(0.5 - side));
      // Dark rim, then the chrome face with a lit upper edge.
      c.Over(x, y, rim, Clamp01(0.5 - (d - 1.6)));
      if (d < 0.5) {
        const double t = (py - layout.top) / height;
        Rgb face = ChromeAt(t);
        const double inner = -d;
        if (inner < 1.6) face = face * 0.78;
        c.Over(x, y, face, Clamp01(0.5 - d));
      }
    }
  }
}

// A ship at `scale` times its sprite size, facing right, with a fading exhaust trail.
void PaintFlyingShip(Canvas& c, const ShipDesign& design, int scale, int left, int top, Rgb trail, double trailLength) {
  const Canvas ship = RotateClockwise(RenderShip(design, scale));
  const double midY = top + ship.height() / 2.0;
  const double rear = left + 4.0 * scale;
  for (int y = static_cast<int>(midY - 10); y <= static_cast<int>(midY + 10); ++y) {
    for (int x = static_cast<int>(rear - trailLength); x <= static_cast<int>(rear); ++x) {
      const double along = (rear - (x + 0.5)) / trailLength;  // 0 at the ship, 1 at the tail's end
      const double halfWidth = 3.2 * scale * (1 - along * 0.7);
      const double off = (y + 0.5 - midY) / halfWidth;
      if (off <= -1 || off >= 1) continue;
      const double across = 1 - off * off;
      const double strength = (1 - along) * (1 - along) * across * across;
      c.AddLight(x, y, Mix(trail, Rgb{1, 1, 1}, 0.3 * across * (1 - along)) * (0.55 * strength));
    }
  }
  c.Draw(ship, left, top);
}

}  // namespace

Canvas RenderTitle() {
  Canvas c(kPictureWidth, kPictureHeight);
  PaintSky(c, Hex(0x0C0622), Hex(0x04040C));
  const auto upper = [](double, double y) { return 1 - 0.6 * SmoothStep(260, 520, y); };
  NebulaStyle veil;
  veil.seed = 7301;
  veil.scale = 1.0 / 280;
  veil.colorA = Hex(0x4A1C8A);
  veil.colorB = Hex(0xC0388A);
  veil.strength = 0.26;
  veil.threshold = 0.42;
  PaintNebula(c, veil, upper);
  NebulaStyle frost;
  frost.seed = 7411;
  frost.scale = 1.0 / 200;
  frost.colorA = Hex(0x123A7A);
  frost.colorB = Hex(0x2A7AC0);
  frost.strength = 0.16;
  frost.threshold = 0.5;
  PaintNebula(c, frost, upper);
  StarCounts stars;
  stars.seed = 7555;
  stars.faint = 1000;
  stars.medium = 120;
  stars.bright = 9;
  PaintStars(c, stars, [](double, double y) { return y < kDarkBandTop - 20 ? 1.0 : 0.35; });

  PlanetStyle planet;
  planet.cx = 612;
  planet.cy = 400;
  planet.radius = 78;
  planet.lit = Hex(0xF0C890);
  planet.shade = Hex(0x9A5A48);
  planet.atmosphere = Hex(0xFFB070);
  planet.lightX = -0.8;
  planet.lightY = -0.6;
  planet.brightness = 0.85;
  planet.bandScale = 7;
  planet.seed = 7666;
  RingStyle ring;
  ring.innerRadius = 1.35;
  ring.outerRadius = 2.1;
  ring.tilt = 0.28;
  ring.color = Hex(0xD8C0A0);
  ring.opacity = 0.7;
  PaintPlanetRing(c, planet, ring, false);
  PaintPlanet(c, planet);
  PaintPlanetRing(c, planet, ring, true);

  const std::vector<ShipDesign> ships = AllShipDesigns();
  PaintFlyingShip(c, ships[0], 3, 330, 292, Hex(0xFF9A30), 230);  // the free ship, fleeing
  PaintFlyingShip(c, ships[4], 2, 130, 340, Hex(0xFF50C0), 150);  // the chaser

  PaintTitleWord(c);
  for (int y = 0; y < kPictureHeight; ++y) {
    const double k = BottomFade(y + 0.5);
    if (k < 1)
      for (int x = 0; x < kPictureWidth; ++x) c.Scale(x, y, k);
  }
  return c;
}

}  // namespace assetgen
