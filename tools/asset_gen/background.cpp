// The background picture drawn under the playfield: deep space, kept dim so that the
// players' colours, white frames and light texts stay easy to read over any part of it.
#include <cmath>

#include "tools/asset_gen/pictures.h"
#include "tools/asset_gen/space_scene.h"

namespace assetgen {

Canvas RenderBackground() {
  Canvas c(kPictureWidth, kPictureHeight);
  PaintSky(c, Hex(0x05060E), Hex(0x070812));
  const auto everywhere = [](double, double) { return 1.0; };
  NebulaStyle haze;
  haze.seed = 4101;
  haze.scale = 1.0 / 300;
  haze.colorA = Hex(0x3A2A8A);
  haze.colorB = Hex(0x7A3A9A);
  haze.strength = 0.17;
  haze.threshold = 0.46;
  PaintNebula(c, haze, everywhere);
  NebulaStyle drift;
  drift.seed = 4217;
  drift.scale = 1.0 / 220;
  drift.colorA = Hex(0x104A60);
  drift.colorB = Hex(0x2A8A90);
  drift.strength = 0.12;
  drift.threshold = 0.52;
  PaintNebula(c, drift, everywhere);
  StarCounts stars;
  stars.seed = 4321;
  stars.faint = 1100;
  stars.medium = 110;
  stars.bright = 6;
  PaintStars(c, stars, everywhere);
  PlanetStyle planet;
  planet.cx = 735;
  planet.cy = 585;
  planet.radius = 175;
  planet.lit = Hex(0xC88A60);
  planet.shade = Hex(0x6A3A38);
  planet.atmosphere = Hex(0x6A90E0);
  planet.lightX = -0.75;
  planet.lightY = -0.55;
  planet.brightness = 0.42;
  planet.bandScale = 5;
  planet.seed = 4444;
  PaintPlanet(c, planet);
  return c;
}

}  // namespace assetgen
