// The second half of the set-up: for each player in turn, the name and then the ship.
#include <cmath>

#include "game/screens.h"
#include "platform/core/strings.h"

namespace game {

namespace {
// Names longer than this are cut to their first this many bytes right after input.
constexpr int kMaxNameBytes = 8;
constexpr float kShipRowTop = 360;
const rt::Rect kRightFacingCell{32, 0, 63, 31};
}  // namespace

// Setup starts at player 1; each Enter in PickShip moves setupPlayer on, back through AskName
// until every player has a ship.
Step EnterNames(Game& g) {
  g.s.setupPlayer = 1;
  return Step::AskName;
}

Step AskName(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  rt.ClearImage();
  rt.LocateCursor(21, 68);
  rt.SetColors(PlayerColor(s, s.setupPlayer));
  rt.PrintString("Pelaajan nro" + rt::FormatSingle(s.setupPlayer) + " nimi");
  rt.PresentFrame();

  // An empty line asks again in the same place, over the old prompt.
  do {
    rt.LocateCursor(21, 87);
    rt.PrintString("? ", false);
    Text& name = s.playerName[s.setupPlayer];
    name = rt.InputLine();
    if (name.size() > kMaxNameBytes) name = rt::LeftString(name, kMaxNameBytes);
  } while (s.playerName[s.setupPlayer].empty());

  // Each player's choice starts at the first visible slot with the row unscrolled.
  s.selectCursor = 1;
  s.shipScroll = 0;
  return Step::PickShip;
}

Step PickShip(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  s.lastKey.clear();
  // Slot n is drawn at rowLeft + 50·n; with 8 visible ships rowLeft is 640 − 200 − 50 = 390, so
  // the slots run from 440 to 790.
  s.rowLeft = 640 - s.visibleShips * 50 / 2 - 50;
  s.rowTop = kShipRowTop;
  rt.ClearImage();

  const Text& name = s.playerName[s.setupPlayer];
  const rt::Color ownColor = PlayerColor(s, s.setupPlayer);
  // The text is centred by the name's length: a 5-byte name gives floor(2.5) = 2, column 65.
  rt.LocateCursor(21, 67 - std::floor(static_cast<float>(name.size()) / 2));
  rt.SetColors(ownColor);
  rt.PrintString(name + ", valitse itsellesi alus.");

  // The filled box reaches 2 pixels past the 32-pixel ship on each side, so the ship blitted over
  // it keeps a coloured border.
  const float boxX = s.rowLeft + 50 * s.selectCursor;
  rt.DrawLineOrBox({boxX - 2, s.rowTop - 2}, {boxX + 34, s.rowTop + 34}, ownColor,
                   rt::BoxKind::FilledBox);
  rt.SetColors(kMenuWhite);
  if (s.visibleShips + s.shipScroll < s.shipCount) {
    rt.LocateCursor(24, 100);
    rt.PrintString(">");
  }
  if (s.shipScroll > 0) {
    rt.LocateCursor(24, 59);
    rt.PrintString("<");
  }

  // Every owner of a ship gets a frame, the lowest player number outermost.
  for (float slot = 1; slot <= s.visibleShips; ++slot) {
    const float ship = slot + s.shipScroll;
    const float x = s.rowLeft + 50 * slot;
    rt.BlitImage({x, s.rowTop}, s.shipImage[ship], rt::kScreen, kRightFacingCell);
    // The inset restarts for each slot, so each further owner of the same ship gets a box one
    // pixel further in.
    s.frameInset = 0;
    for (float p = 1; p <= s.playerCount; ++p) {
      if (s.shipChoice[p] != rt::RoundToInt(ship)) continue;
      rt.DrawLineOrBox({x + s.frameInset, s.rowTop + s.frameInset},
                       {x + 32 - s.frameInset, s.rowTop + 32 - s.frameInset},
                       PlayerColor(s, p), rt::BoxKind::Box);
      s.frameInset = s.frameInset + 1;
    }
  }
  rt.PresentFrame();

  WaitForSelectionKey(g);

  // Cursor and scroll stay in the state, so returning from the menu redraws the row as it was.
  if (s.lastKey == rt::kKeyEsc) {
    s.returnStack.Push(ReturnPoint::ReturnToShipChoice);
    return Step::ShowMenu;
  }
  // Right moves the cursor up to the last visible slot, then scrolls until the chosen ship number
  // reaches shipCount.
  if (s.lastKey == rt::kKeyRight) {
    if (s.selectCursor < s.visibleShips) {
      s.selectCursor = s.selectCursor + 1;
    } else if (s.selectCursor + s.shipScroll < s.shipCount) {
      s.shipScroll = s.shipScroll + 1;
    }
  } else if (s.lastKey == rt::kKeyLeft) {
    if (s.selectCursor > 1) {
      s.selectCursor = s.selectCursor - 1;
    } else if (s.shipScroll > 0) {
      s.shipScroll = s.shipScroll - 1;
    }
  } else if (s.lastKey == rt::kKeyEnter) {
    // Nothing here stops two players from choosing the same ship.
    const float ship = s.selectCursor + s.shipScroll;
    s.playerShipImage[s.setupPlayer] = s.shipImage[ship];
    s.shipChoice[s.setupPlayer] = static_cast<std::int16_t>(rt::RoundToInt(ship));
    s.setupPlayer = s.setupPlayer + 1;
    return s.setupPlayer > s.playerCount ? Step::NewGame : Step::AskName;
  }
  return Step::PickShip;
}

}  // namespace game
