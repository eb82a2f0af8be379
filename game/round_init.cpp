// RoundInit: every ship back on its start position, stopped and facing right, the turn
// with the latest chaser, and the turn and key clocks restarted.
#include "game/game_clock.h"
#include "game/road.h"

namespace game {

namespace {

constexpr int kStartPairs = 4;
// The y offsets of the start pairs: 50, 150, 50 apart, not an even progression.
constexpr float kStartYOffset[kStartPairs] = {100, 150, 300, 350};
constexpr float kStartXStep = 100;

}  // namespace

Step RoundInit(Game& g) {
  GameState& s = g.s;
  s.roundStarted = 0;
  s.lastKey.clear();
  // Player 2m is player 2m - 1 reflected through the playfield's centre; all eight slots
  // get their positions whatever the player count.
  for (s.counterI = 1; s.counterI <= kStartPairs; s.counterI += 1) {
    const float m = s.counterI;
    const float a = kStartYOffset[static_cast<int>(m) - 1];
    s.shipX[2 * m - 1] = s.fieldLeft + kStartXStep * m;
    s.shipY[2 * m - 1] = s.fieldTop + a;
    s.shipX[2 * m] = s.fieldRight - s.shipSize - kStartXStep * m;
    s.shipY[2 * m] = s.fieldBottom - s.shipSize - a;
  }
  const float limit = s.playerCount;
  for (s.counterI = 1; s.counterI <= limit; s.counterI += 1) {
    s.shipDY[s.counterI] = 0;
    s.shipDX[s.counterI] = 0;
    s.shipDir[s.counterI] = 2;
  }
  s.turnPlayer = 1;
  if (s.chosenTagger != 0) s.turnPlayer = s.chosenTagger;
  s.roundTimer = rt::RoundToInt(g.rt.ReadTimer());
  s.keyTimer = static_cast<float>(g.rt.ReadTimer(kKeyClockGrain));
  return Step::GameFrame;
}

}  // namespace game
