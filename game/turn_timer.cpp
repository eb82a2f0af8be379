// The turn timer: a double frame in the player's colour around the ship to steer, steady
// at first, blinking in half seconds during the last three, then the freeze: one point
// lost, the freeze screen, and play going on from the start positions or where it stopped.
#include <cmath>

#include "game/game_clock.h"
#include "game/road.h"

namespace game {

namespace {

constexpr float kSteadyHalfSecs = 6;   // the frame shows steadily up to this count
constexpr float kLastHalfSecs = 12;    // a count above this freezes the player

void DrawTurnFrame(Game& g, float p) {
  const GameState& s = g.s;
  const rt::Color color = rt::ColorFromSingle(s.playerColor[p]);
  const float x = s.shipX[p];
  const float y = s.shipY[p];
  g.rt.DrawLineOrBox({x - 3, y - 3}, {x + 34, y + 34}, color, rt::BoxKind::Box);
  g.rt.DrawLineOrBox({x - 2, y - 2}, {x + 33, y + 33}, color, rt::BoxKind::Box);
}

}  // namespace

bool RunTurnTimer(Game& g) {
  GameState& s = g.s;
  if (s.framePlayer != s.turnPlayer) return false;
  // The turn's start is in whole seconds, so the count may be -1 just after a renewal.
  const double elapsed = SecondsSince(g.rt.ReadTimer(), s.roundTimer);
  s.turnHalfSecs = static_cast<float>(std::floor(elapsed * 2));
  if (s.roundStarted == 0) s.turnHalfSecs = 0;
  const float t = s.turnHalfSecs;
  if (t <= kSteadyHalfSecs || t == 8 || t == 10 || t == 12) {
    DrawTurnFrame(g, s.framePlayer);
  } else if (t == 7 || t == 9 || t == 11) {
    // the blink's hidden half second
  } else if (t > kLastHalfSecs) {
    return true;
  }
  return false;
}

// Decided in the frozen player's own pass, before its sprite: the freeze screen shows the
// ships of the lower-numbered players only, and the score from before the point is lost.
Step FreezePlayer(Game& g) {
  GameState& s = g.s;
  s.score[s.turnPlayer] -= 1;
  g.rt.LocateCursor(22, 78);
  g.rt.SetColors(rt::ColorFromSingle(s.playerColor[s.turnPlayer]));
  g.rt.PrintString(s.playerName[s.turnPlayer] + " HYYTYI!");
  g.rt.PresentFrame();
  PlaySoundEffect(g, kFreezeSweep, 0, s.soundLevel);
  g.rt.SleepUntilKey();
  g.rt.ClearKeyBuffers();
  s.lastKey.clear();
  s.roundTimer = rt::RoundToInt(g.rt.ReadTimer());
  if (s.taggerCount < 2) return Step::RoundInit;
  return Step::ResumeAtDrawShip;
}

// Two or more chasers: the frozen player's pass goes on at its DrawShip, and the frame
// finishes as usual, the frozen player still to steer.
Step ResumeAtDrawShip(Game& g) { return RunShipLoop(g, ShipLoopEntry::AtDrawShip); }

}  // namespace game
