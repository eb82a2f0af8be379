// The pieces of a space scene that the background and the title picture share: a dark
// sky, nebula haze, stars and a lit planet. All paint onto opaque canvases.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/asset_gen/raster.h"

namespace assetgen {

// Fills the canvas opaque with a vertical blend from `top` to `bottom`.
void PaintSky(Canvas& canvas, Rgb top, Rgb bottom);

struct NebulaStyle {
  std::uint32_t seed = 1;
  double scale = 1.0 / 260;  // noise cells per pixel of the coarsest layer
  Rgb colorA;                // the thin outer haze
  Rgb colorB;                // the denser inner clouds
  double strength = 0.1;     // light added where the cloud is densest
  double threshold = 0.45;   // noise level below which there is no cloud
};
// Adds cloud light. `weight` (0..1 per pixel) lets a picture keep areas clear.
void PaintNebula(Canvas& canvas, const NebulaStyle& style, const std::function<double(double, double)>& weight);

struct StarCounts {
  std::uint64_t seed = 1;
  int faint = 0;   // single dim pixels
  int medium = 0;  // small soft discs
  int bright = 0;  // with a halo and four spikes
};
// Adds stars; `weight` scales each star's brightness by where it lies.
void PaintStars(Canvas& canvas, const StarCounts& counts, const std::function<double(double, double)>& weight);

struct PlanetStyle {
  double cx = 0, cy = 0, radius = 100;
  Rgb lit;                     // surface colour in full light, light bands
  Rgb shade;                   // surface colour of the dark bands
  Rgb atmosphere;              // rim glow on the lit side
  double lightX = -0.6, lightY = -0.5;  // direction towards the sun, on screen
  double brightness = 0.5;     // the brightest the surface gets
  double bandScale = 6;        // how many bands from pole to pole
  std::uint32_t seed = 1;
};
void PaintPlanet(Canvas& canvas, const PlanetStyle& style);

struct RingStyle {
  double innerRadius = 1.3, outerRadius = 2.0;  // in planet radii
  double tilt = 0.25;                           // ring height / ring width
  Rgb color;
  double opacity = 0.6;
};
// The part of a ring behind the planet (`front` false) or in front of it (true).
void PaintPlanetRing(Canvas& canvas, const PlanetStyle& planet, const RingStyle& ring, bool front);

}  // namespace assetgen
