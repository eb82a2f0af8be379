// Movement and the three edge rules: a ship flies on by its velocity; Wrap carries it to
// the opposite side, Bounce turns it back, Stop halts it. Every limit is computed from the
// playfield values at the moment of the test.
#include "game/road.h"

namespace game {

namespace {

enum EdgeMode : std::int16_t { kWrap = 1, kBounce = 2, kStop = 3 };

void Wrap(GameState& s, float p) {
  const float speed = s.shipSpeed;
  // The two directions are not mirror images: up lands flush with the bottom border,
  // down lands 5 pixels inside the top one (and the same for left and right).
  if (s.shipY[p] <= s.fieldTop + speed) {
    if (s.shipDY[p] < 0) s.shipY[p] = s.fieldBottom - s.shipSize;
  } else if (s.shipY[p] >= s.fieldBottom - s.shipSize - speed) {
    if (s.shipDY[p] > 0) s.shipY[p] = s.fieldTop + speed;
  }
  if (s.shipX[p] <= s.fieldLeft + speed) {
    if (s.shipDX[p] < 0) s.shipX[p] = s.fieldRight - s.shipSize;
  } else if (s.shipX[p] >= s.fieldRight - s.shipSize - speed) {
    if (s.shipDX[p] > 0) s.shipX[p] = s.fieldLeft + speed;
  }
}

// Bounce and Stop share their four tests, each on the values the one before left.
void BounceOrStop(GameState& s, float p, bool bounce) {
  const float speed = s.shipSpeed;
  if (s.shipY[p] >= s.fieldBottom - s.shipSize - speed && s.shipDY[p] == speed) {
    s.shipDY[p] = bounce ? -speed : 0;
    if (bounce) s.shipDir[p] = 1;
  }
  if (s.shipY[p] <= s.fieldTop + speed && s.shipDY[p] == -speed) {
    s.shipDY[p] = bounce ? speed : 0;
    if (bounce) s.shipDir[p] = 3;
  }
  if (s.shipX[p] >= s.fieldRight - s.shipSize - speed && s.shipDX[p] == speed) {
    s.shipDX[p] = bounce ? -speed : 0;
    if (bounce) s.shipDir[p] = 4;
  }
  if (s.shipX[p] <= s.fieldLeft + speed && s.shipDX[p] == -speed) {
    s.shipDX[p] = bounce ? speed : 0;
    if (bounce) s.shipDir[p] = 2;
  }
}

}  // namespace

// A move onto a border line or beyond is not made at all, not shortened.
void MoveShip(Game& g, float p) {
  GameState& s = g.s;
  const float newY = s.shipY[p] + s.shipDY[p];
  if (newY < s.fieldBottom - s.shipSize && newY > s.fieldTop) s.shipY[p] = newY;
  const float newX = s.shipX[p] + s.shipDX[p];
  if (newX < s.fieldRight - s.shipSize && newX > s.fieldLeft) s.shipX[p] = newX;
}

void ApplyEdgeRule(Game& g, float p) {
  GameState& s = g.s;
  switch (s.edgeMode) {
    case kWrap: Wrap(s, p); break;
    case kBounce: BounceOrStop(s, p, true); break;
    case kStop: BounceOrStop(s, p, false); break;
    default: break;
  }
}

}  // namespace game
