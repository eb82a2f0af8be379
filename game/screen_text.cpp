// Small helpers the screens share: numbers, colours and the wait for a key.
#include "game/screens.h"
#include "platform/core/strings.h"

namespace game {

std::string NumberText(float value) { return rt::PrintedNumberText(value); }
std::string JoinedNumber(float value) { return rt::TrimLeftSpaces(rt::FormatSingle(value)); }
rt::Color PlayerColor(const GameState& s, float player) {
  return rt::ColorFromSingle(s.playerColor[player]);
}

void WaitForSelectionKey(Game& g) {
  do {
    g.rt.LimitFrameRate(kSelectionPassesPerSecond);
    g.s.lastKey = g.rt.ReadKey();
  } while (g.s.lastKey.empty());
}

}  // namespace game
