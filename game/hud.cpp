// The heads-up texts around the playfield: round counter, the title in the colour of the
// player whose turn it is, the menu hint, and one score line per player.
#include "game/road.h"
#include "platform/core/strings.h"

namespace game {

namespace {

struct TextCell {
  int row, column;
};
// Players 1 to 4 take the outer places (top left, top right, bottom left, bottom right),
// players 5 to 8 the inner places in the same order.
constexpr TextCell kScoreLineCells[9] = {{0, 0},   {3, 32},  {3, 118}, {43, 32}, {43, 118},
                                         {3, 52},  {3, 98},  {43, 52}, {43, 98}};

std::string NumberWithoutBlank(float value) { return rt::TrimLeftSpaces(rt::FormatSingle(value)); }

}  // namespace

void DrawHud(Game& g) {
  const GameState& s = g.s;
  g.rt.SetColors(kBorderColor);
  g.rt.LocateCursor(3, 80);
  if (s.playerCount > 1) {
    g.rt.PrintString(NumberWithoutBlank(s.roundNo) + "/" + NumberWithoutBlank(s.roundCount));
  }
  g.rt.SetColors(rt::ColorFromSingle(s.playerColor[s.turnPlayer]));
  g.rt.LocateCursor(4, 76);
  g.rt.PrintString("SELVANOZIRPA");
  g.rt.SetColors(kHintColor);
  g.rt.LocateCursor(43, 76);
  g.rt.PrintString("VALIKKO (ESC)");
  DrawScoreLines(g);
}

void DrawScoreLines(Game& g) {
  GameState& s = g.s;
  const float limit = s.playerCount;
  for (s.panelPlayer = 1; s.panelPlayer <= limit; s.panelPlayer += 1) {
    const float p = s.panelPlayer;
    const TextCell cell = kScoreLineCells[rt::RoundToInt(p)];
    g.rt.SetColors(rt::ColorFromSingle(s.playerColor[p]));
    g.rt.LocateCursor(cell.row, cell.column);
    g.rt.PrintString(rt::UpperCaseString(s.playerName[p]) + ":" + rt::FormatSingle(s.score[p]));
  }
}

}  // namespace game
