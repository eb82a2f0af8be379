// Small helpers the screens share for numbers and colours.
#include "game/screens.h"
#include "platform/core/strings.h"

namespace game {

std::string NumberText(float value) { return rt::FormatSingle(value) + " "; }
std::string JoinedNumber(float value) { return rt::TrimLeftSpaces(rt::FormatSingle(value)); }
rt::Color PlayerColor(const GameState& s, float player) {
  return rt::ColorFromSingle(s.playerColor[player]);
}

}  // namespace game
