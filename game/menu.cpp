// The in-game menu: a panel drawn over whatever the screen shows, its keys and settings,
// and the return to the screen that entered it, taken from the return stack.
#include "game/screens.h"
#include "platform/core/strings.h"

namespace game {

namespace {
constexpr float kSlowestDelayMs = 50;
constexpr float kFastestDelayMs = 10;
constexpr float kDelayStepMs = 10;
constexpr float kMenuColumn = 68;

// An item in white, then its highlight printed over the same cells in green.
void PrintItem(rt::Runtime& rt, float row, const std::string& item) {
  rt.LocateCursor(row, kMenuColumn);
  rt.SetColors(kMenuWhite);
  rt.PrintString(item);
}
void PrintHighlight(rt::Runtime& rt, float row, float column, const std::string& text) {
  rt.LocateCursor(row, column);
  rt.SetColors(kHighlightGreen);
  rt.PrintString(text);
}

void DrawMenu(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  rt.DrawLineOrBox({s.fieldLeft + 260, s.fieldTop + 225}, {s.fieldRight - 240, s.fieldBottom - 200},
                   kPanelMagenta, rt::BoxKind::FilledBox);
  rt.DrawLineOrBox({s.fieldLeft + 263, s.fieldTop + 228}, {s.fieldRight - 243, s.fieldBottom - 203},
                   kOpaqueBlack, rt::BoxKind::FilledBox);

  if (s.gameOver == 0) {
    PrintItem(rt, 20, "Jatka");
    PrintHighlight(rt, 20, 68, "J");
  }
  if (MenuOffersNewGame(s)) {
    PrintItem(rt, 21, "Aloita alusta");
    PrintHighlight(rt, 21, 68, "A");
  }
  PrintItem(rt, 22, "Valitse pelaajat");
  PrintHighlight(rt, 22, 68, "V");

  PrintItem(rt, 24, "Nopeus: +/-" + NumberText((60 - s.frameDelayMs) / 10));
  PrintHighlight(rt, 24, 76, "+/-");

  PrintItem(rt, 25, "Reuna: Wrap Bounce Stop");
  PrintHighlight(rt, 25, 75, s.edgeMode == 1 ? "Wrap" : "W");
  PrintHighlight(rt, 25, 80, s.edgeMode == 2 ? "Bounce" : "B");
  PrintHighlight(rt, 25, 87, s.edgeMode == 3 ? "Stop" : "S");

  PrintItem(rt, 26, rt::CharToString(142) + rt::CharToString(132) + "net: 0 1 2");
  if (s.soundLevel == 0) PrintHighlight(rt, 26, 75, "0");
  if (s.soundLevel == 1) PrintHighlight(rt, 26, 77, "1");
  if (s.soundLevel == 2) PrintHighlight(rt, 26, 79, "2");

  PrintItem(rt, 27, "Lopeta");
  PrintHighlight(rt, 27, 68, "L");
}

// The step that resumes at a return point.
Step ResumeAt(ReturnPoint point) {
  switch (point) {
    case ReturnPoint::ReturnToPlayerCount: return Step::SetupPlayers;
    case ReturnPoint::ReturnToRounds: return Step::AskRounds;
    case ReturnPoint::ReturnToShipChoice: return Step::PickShip;
    case ReturnPoint::ReturnToChaserChoice: return Step::ChooseTagger;
    case ReturnPoint::ReturnToPlay: return Step::ReturnToPlay;
    case ReturnPoint::ReturnAfterGameOver: break;  // recorded, but never returned to
  }
  throw rt::ErrorRaised{rt::kReturnWithoutGosub};
}
}  // namespace

bool MenuOffersNewGame(const GameState& s) {
  if (!(s.roundStarted == 1 || s.gameOver == 1)) return false;
  // After the player count was raised, players who never took a ship have no sheet to
  // be drawn with; a new game then waits for the set-up to reach them.
  for (float p = 1; p <= s.playerCount; ++p) {
    if (s.playerShipImage[p] == rt::kScreen) return false;
  }
  return true;
}

Step ShowMenu(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  s.lastKey.clear();
  DrawMenu(g);
  rt.EnableAutoPresent();

  WaitForSelectionKey(g);

  const std::string& key = s.lastKey;
  if (key == "J" || key == "j" || key == rt::kKeyEsc) {
    if (s.gameOver != 0) return Step::ShowMenu;
    s.roundTimer = rt::RoundToInt(rt.ReadTimer());
    return ResumeAt(s.returnStack.Pop());
  }
  if (key == "A" || key == "a") {
    return MenuOffersNewGame(s) ? Step::NewGame : Step::ShowMenu;
  }
  if (key == "-") {
    if (s.frameDelayMs < kSlowestDelayMs) s.frameDelayMs = s.frameDelayMs + kDelayStepMs;
  } else if (key == "+") {
    if (s.frameDelayMs > kFastestDelayMs) s.frameDelayMs = s.frameDelayMs - kDelayStepMs;
  } else if (key == "W" || key == "w") {
    s.edgeMode = 1;
  } else if (key == "B" || key == "b") {
    s.edgeMode = 2;
  } else if (key == "S" || key == "s") {
    s.edgeMode = 3;
  } else if (key == "0") {
    s.soundLevel = 0;
  } else if (key == "1") {
    s.soundLevel = 1;
  } else if (key == "2") {
    s.soundLevel = 2;
  } else if (key == "V" || key == "v") {
    return Step::SetupPlayers;
  } else if (key == "L" || key == "l") {
    rt.EndProgram();
  }
  return Step::ShowMenu;
}

}  // namespace game
