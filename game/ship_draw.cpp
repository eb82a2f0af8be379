// Drawing one ship (its sprite cell and, for a chaser, the white frame) and the catch
// test that follows it: two players against the one who steered last, three or more over
// every chaser / free-ship pair, none with one player.
#include "game/road.h"

namespace game {

namespace {

constexpr float kSpriteCell = 32;      // width of one facing's cell in a sheet
constexpr float kCatchDistance = 32;   // closer than this on both axes is a catch

// Ship b against reference ship a: their 32 x 32 cells share at least one pixel.
bool Overlaps(const GameState& s, float b, float a) {
  return s.shipY[b] - kCatchDistance < s.shipY[a] && s.shipY[b] + kCatchDistance > s.shipY[a] &&
         s.shipX[b] - kCatchDistance < s.shipX[a] && s.shipX[b] + kCatchDistance > s.shipX[a];
}

// prevTurnPlayer is 0 before the first steer of a game: slot 0 stands at (0, 0), outside
// the playfield, and never matches.
bool TwoPlayerCatch(GameState& s) {
  const float limit = s.playerCount;
  for (s.pairB = 1; s.pairB <= limit; s.pairB += 1) {
    if (s.pairB != s.prevTurnPlayer && Overlaps(s, s.pairB, s.prevTurnPlayer)) return true;
  }
  return false;
}

// Pairs in the order (1, 2), (1, 3), ..., (2, 3), ...; only the first overlapping
// chaser / free-ship pair counts.
bool InfectionCatch(GameState& s) {
  const float limit = s.playerCount;
  for (s.pairA = 1; s.pairA <= limit; s.pairA += 1) {
    for (s.pairB = 1; s.pairB <= limit; s.pairB += 1) {
      const bool oneChaser = (s.isTagger[s.pairA] == 1) != (s.isTagger[s.pairB] == 1);
      if (oneChaser && s.pairB > s.pairA && Overlaps(s, s.pairB, s.pairA)) return true;
    }
  }
  return false;
}

}  // namespace

void DrawShipSprite(Game& g, float p) {
  const GameState& s = g.s;
  const float dir = s.shipDir[p];
  g.rt.BlitImage({s.shipX[p], s.shipY[p]}, s.playerShipImage[p], rt::kScreen,
                 {(dir - 1) * kSpriteCell, 0, dir * kSpriteCell - 1, kSpriteCell - 1});
}

void DrawShip(Game& g) {
  const GameState& s = g.s;
  const float p = s.framePlayer;
  DrawShipSprite(g, p);
  if (s.isTagger[p] == 1) {
    g.rt.DrawLineOrBox({s.shipX[p], s.shipY[p]}, {s.shipX[p] + 31, s.shipY[p] + 31}, kPureWhite,
                       rt::BoxKind::Box);
  }
}

bool CatchTest(Game& g) {
  GameState& s = g.s;
  if (s.playerCount == 2) return TwoPlayerCatch(s);
  if (s.playerCount > 2) return InfectionCatch(s);
  return false;
}

}  // namespace game
