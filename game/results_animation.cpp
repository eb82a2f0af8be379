// The comet that crosses the results screen once, and the shooting stars that flash up
// behind the panel. The random draws are made in a fixed order, so a seeded run repeats.
#include <cmath>

#include "game/screens.h"

namespace game {

namespace {
constexpr float kCometStartBeyondField = 900;  // from fieldLeft: right of the playfield
constexpr float kCometStep = 2;
constexpr float kCometStopX = 2;
constexpr float kCometHeadRadius = 4;
constexpr float kTailLength = 255;
constexpr float kTailRows = 10;
constexpr float kHaloRings = 10;
constexpr double kHaloAspect = 0.7;
constexpr float kStarLastPhase = 5;

float Floor(float v) { return std::floor(v); }

// A whole number from 1 to `count`, each equally likely.
float Pick(Game& g, float count) { return Floor(g.rt.NextRandom() * count + 1); }

void DrawComet(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  s.cometX = s.cometX - kCometStep;
  const rt::Point head{s.cometX, s.cometY};
  rt.DrawCircle(head, s.cometRadius, rt::MakeRgb(255, 255, 255));
  rt.FloodFill(head, kBrightWhite, kBrightWhite);

  // The tail scatters wider and fades with the distance from the head.
  for (s.tailDX = 1; s.tailDX <= kTailLength; s.tailDX = s.tailDX + 1) {
    for (s.tailRow = 0; s.tailRow <= kTailRows; s.tailRow = s.tailRow + 1) {
      const float r = rt.NextRandom();
      s.tailJitter = Floor(Floor(s.tailDX / 4) * r) + 1 - Floor(s.tailDX / 8);
      const float alpha = 200 - s.tailDX - 2 * std::fabs(s.tailJitter);
      rt.PlotPixel({s.cometX + s.tailDX, s.cometY + (s.tailRow - 5) + s.tailJitter - 1},
                   rt::MakeRgba(255, 255, 255, rt::RoundToInt(alpha)));
    }
  }

  // A halo of flattened rings, each with its own flickering alpha.
  for (s.counterI = 1; s.counterI <= kHaloRings; s.counterI = s.counterI + 1) {
    const float p = Floor(rt.NextRandom() * 50) + 1;
    rt.DrawCircle(head, s.cometRadius + s.counterI,
                  rt::MakeRgba(255, 255, 255, rt::RoundToInt(255 - 25 * s.counterI + p)),
                  kHaloAspect);
  }
}

void DrawShootingStar(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  const float begin = Pick(g, 2);
  if (begin == 1 && s.starPhase == 0) s.starPhase = 1;
  if (s.starPhase == 1) {
    s.starX = Pick(g, 800) + s.fieldLeft;
    s.starY = Pick(g, 600) + s.fieldTop;
    s.starDX = Pick(g, 100);
    s.starDY = Pick(g, 100);
    s.counterN = Pick(g, 2);
    s.sortInner = Pick(g, 2);
    if (s.counterN == 2) s.starDX = -s.starDX;
    if (s.sortInner == 2) s.starDY = -s.starDY;
  }
  if (s.starPhase > 0) {
    const float k = s.starPhase;
    rt.DrawLineOrBox({s.starX + s.starDX * k, s.starY + s.starDY * k},
                     {s.starX + s.starDX * (k + 1), s.starY + s.starDY * (k + 1)},
                     rt::MakeRgba(255, 255, 255, rt::RoundToInt(255 - 15 * k)),
                     rt::BoxKind::Line);
  }
  if (s.starPhase == kStarLastPhase) s.starPhase = 0;
  if (s.starPhase > 0) s.starPhase = s.starPhase + 1;
}
}  // namespace

void StartResultsAnimation(Game& g) {
  GameState& s = g.s;
  s.cometX = s.fieldLeft + kCometStartBeyondField;
  s.cometY = Pick(g, 600) + s.fieldTop;
  s.cometRadius = kCometHeadRadius;
  s.starPhase = 0;
}

void DrawResultsAnimation(Game& g) {
  if (g.s.cometX > kCometStopX) DrawComet(g);
  DrawShootingStar(g);
}

}  // namespace game
