// After the last round: the ranking of the players by score and the results screen, shown
// frame after frame behind the comet until a key leads into the menu.
#include "game/road.h"
#include "game/screens.h"
#include "platform/core/strings.h"

namespace game {

namespace {
constexpr double kResultsFrameWait = 0.05;
const rt::Rect kRightFacingCell{32, 0, 63, 31};

// Where the ship of each place stands beside the panel.
rt::Point PlaceShipPoint(const GameState& s, int place) {
  const float left = s.fieldLeft + 275;
  const float right = s.fieldRight - 255 - s.shipSize;
  switch (place) {
    case 1: return {left, s.fieldTop + 240};
    case 2: return {right, s.fieldTop + 240};
    case 3: return {left, s.fieldBottom - 215 - s.shipSize};
    case 4: return {right, s.fieldBottom - 215 - s.shipSize};
    case 5: return {left, s.fieldTop + 280};
    case 6: return {right, s.fieldTop + 280};
    case 7: return {left, s.fieldBottom - 250 - s.shipSize};
    default: return {right, s.fieldBottom - 250 - s.shipSize};
  }
}

// One move: the player at place j goes to place m, those between move up one place.
void MovePlace(GameState& s, float j, float m) {
  s.sortTemp = s.rankOrder[j];
  for (s.shiftIdx = j; s.shiftIdx <= m - 1; s.shiftIdx = s.shiftIdx + 1) {
    s.rankOrder[s.shiftIdx] = s.rankOrder[s.shiftIdx + 1];
  }
  s.rankOrder[m] = s.sortTemp;
}

// Finds the first pair out of order in scan order and moves it; false when none is.
bool MoveFirstPairOutOfOrder(GameState& s) {
  for (s.counterJ = 1; s.counterJ <= s.playerCount - 1; s.counterJ = s.counterJ + 1) {
    for (s.sortInner = s.counterJ; s.sortInner <= s.playerCount; s.sortInner = s.sortInner + 1) {
      if (s.score[s.rankOrder[s.sortInner]] > s.score[s.rankOrder[s.counterJ]]) {
        MovePlace(s, s.counterJ, s.sortInner);
        return true;
      }
    }
  }
  return false;
}

void DrawBackdropAndMasks(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  rt.ClearImage();
  rt.BlitImage({s.fieldLeft, s.fieldTop}, s.backgroundImage);
  DrawResultsAnimation(g);
  rt.DrawLineOrBox({s.fieldLeft, s.fieldTop}, {s.fieldRight, s.fieldBottom}, kMenuWhite,
                   rt::BoxKind::Box);
  const auto mask = [&](rt::Point a, rt::Point b) {
    rt.DrawLineOrBox(a, b, kOpaqueBlack, rt::BoxKind::FilledBox);
  };
  mask({0, 0}, {1280, s.fieldTop - 1});
  mask({0, s.fieldBottom + 1}, {1280, 720});
  mask({0, 0}, {s.fieldLeft - 1, 720});
  mask({s.fieldRight + 1, 0}, {1280, 720});
}

void DrawResultsPanel(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  const float bottom = s.playerCount <= 4 ? s.fieldBottom - 200 : s.fieldBottom - 150;
  rt.DrawLineOrBox({s.fieldLeft + 260, s.fieldTop + 225}, {s.fieldRight - 240, bottom},
                   kPanelMagenta, rt::BoxKind::FilledBox);
  rt.DrawLineOrBox({s.fieldLeft + 263, s.fieldTop + 228}, {s.fieldRight - 243, bottom - 3},
                   kOpaqueBlack, rt::BoxKind::FilledBox);

  rt.SetColors(kBrightWhite);
  rt.LocateCursor(21, 76);
  rt.PrintString("PELI P" + rt::CharToString(142) + rt::CharToString(142) + "TTYI!");
  rt.LocateCursor(23, 74);
  rt.PrintString("PELAAJA   PISTEET");
  for (float n = 1; n <= s.playerCount; ++n) {
    const float p = s.rankOrder[n];
    rt.SetColors(PlayerColor(s, p));
    rt.LocateCursor(n + 23, 74);
    rt.PrintString(s.playerName[p]);
    rt.LocateCursor(n + 23, 83);
    rt.PrintString(NumberText(s.score[p]));
  }
  for (float n = 1; n <= s.playerCount; ++n) {
    rt.BlitImage(PlaceShipPoint(s, rt::RoundToInt(n)), s.playerShipImage[s.rankOrder[n]],
                 rt::kScreen, kRightFacingCell);
  }
}
}  // namespace

int RankSort(GameState& s) {
  int moves = 0;
  while (MoveFirstPairOutOfOrder(s)) ++moves;
  return moves;
}

Step GameOverScreen(Game& g) {
  GameState& s = g.s;
  for (float n = 1; n <= s.playerCount; ++n) s.rankOrder[n] = n;
  RankSort(s);
  StartResultsAnimation(g);
  PlaySoundEffect(g, kGameOverJingle, 0, s.soundLevel);
  return Step::GameOverLoop;
}

// One frame of the results screen. The frame is presented by the next pass, so the first
// pass shows the catch screen once more and the frame drawn last is never presented here.
Step GameOverLoop(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  rt.PresentFrame();
  rt.DelaySeconds(kResultsFrameWait);
  DrawBackdropAndMasks(g);
  DrawResultsPanel(g);
  if (rt.ReadKey().empty()) return Step::GameOverLoop;

  rt.ClearKeyBuffers();
  s.lastKey.clear();
  s.returnStack.Push(ReturnPoint::ReturnAfterGameOver);
  return Step::ShowMenu;
}

}  // namespace game
