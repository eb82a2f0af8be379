// Between set-up and play: a new game's bookkeeping, a new round's chaser flags, and the
// screen on which three or more players pick who chases first.
#include "game/road.h"
#include "game/screens.h"
#include "platform/core/strings.h"

namespace game {

namespace {
// The same row also fixes the top of the one-pixel selection box drawn around the chosen ship.
constexpr float kShipRowTop = 350;  // y of the ships on the chaser-choice screen
const rt::Rect kRightFacingCell{32, 0, 63, 31};
}  // namespace

Step NewGame(Game& g) {
  GameState& s = g.s;
  // Scores are reset in slots 1 to playerCount only; slot 0 is left as it is.
  for (float p = 1; p <= s.playerCount; ++p) s.score[p] = 0;
  // A zero chosenTagger makes RoundInit give the first turn to player 1.
  s.chosenTagger = 0;
  s.prevTurnPlayer = 0;
  s.gameOver = 0;
  s.roundNo = 1;
  return Step::RoundStart;
}

Step RoundStart(Game& g) {
  GameState& s = g.s;
  for (float p = 1; p <= s.playerCount; ++p) s.isTagger[p] = 0;
  s.taggerCount = 0;
  // One or two players skip the choice screen, so no one is marked as a chaser.
  if (!(s.playerCount > 2)) return Step::RoundInit;
  // This centres the ship row: with 4 players, 650 - 100 - 50 = 500, so the ships stand at x 550,
  // 600, 650 and 700.
  s.rowLeft = 650 - s.playerCount * 50 / 2 - 50;
  s.selectCursor = 1;
  return Step::ChooseTagger;
}

Step ChooseTagger(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  s.lastKey.clear();
  DrawPlayfield(g);
  DrawScoreLines(g);

  rt.SetColors(kBrightWhite);
  rt.LocateCursor(21, 75);
  rt.PrintString("KIERROS " + JoinedNumber(s.roundNo) + "/" + JoinedNumber(s.roundCount));
  rt.LocateCursor(26, 71);
  rt.PrintString("Valitkaa zirpa: ");
  rt.SetColors(PlayerColor(s, s.selectCursor));
  rt.LocateCursor(26, 87);
  rt.PrintString(s.playerName[s.selectCursor]);

  // The box is one pixel larger than the ship's 32 x 32 cell on every side.
  const float boxX = s.rowLeft + 50 * s.selectCursor;
  rt.DrawLineOrBox({boxX - 1, kShipRowTop - 1}, {boxX + 32, kShipRowTop + 32}, kBrightWhite,
                   rt::BoxKind::Box);
  for (float j = 1; j <= s.playerCount; ++j) {
    rt.BlitImage({s.rowLeft + 50 * j, kShipRowTop}, s.playerShipImage[j], rt::kScreen,
                 kRightFacingCell);
  }
  rt.PresentFrame();

  WaitForSelectionKey(g);

  if (s.lastKey == rt::kKeyEsc) {
    s.returnStack.Push(ReturnPoint::ReturnToChaserChoice);
    return Step::ShowMenu;
  }
  if (s.lastKey == rt::kKeyRight) {
    // The cursor wraps around: Right on the last player goes back to 1, and Left on player 1 goes
    // to the last player.
    s.selectCursor = s.selectCursor < s.playerCount ? s.selectCursor + 1 : 1;
  } else if (s.lastKey == rt::kKeyLeft) {
    s.selectCursor = s.selectCursor > 1 ? s.selectCursor - 1 : s.playerCount;
  } else if (s.lastKey == rt::kKeyEnter) {
    // Exactly one chaser is marked, and chosenTagger passes that player to RoundInit for the first
    // turn.
    s.isTagger[s.selectCursor] = 1;
    s.taggerCount = 1;
    s.chosenTagger = s.selectCursor;
    return Step::RoundInit;
  }
  // Any other key redraws the screen and waits again.
  return Step::ChooseTagger;
}

}  // namespace game
