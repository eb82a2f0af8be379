// ShipCaught: the scoring of a catch, then the catch screen (backdrop, the ships, the
// pair's frames, the catcher's badge, who was caught, the round-won line), the fanfare,
// the wait for a key and the decision how play goes on.
#include <cmath>

#include "game/road.h"
#include "platform/core/strings.h"

namespace game {

namespace {

// The catcher's badge, stretched about six times.
constexpr rt::Rect kBadgeArea = {510, 285, 1110, 585};

// Two players: the one who steered last catches. Three or more: the chaser of the pair
// scores and the free ship becomes a chaser; the last free ship caught gets the bonus.
void ScoreCatch(GameState& s) {
  if (s.taggerCount > 0) {
    if (s.isTagger[s.pairA] == 1) {
      s.score[s.pairA] += 1;
      s.isTagger[s.pairB] = 1;
      s.chosenTagger = s.pairB;
      s.lastCatcher = s.pairA;
    } else {
      s.score[s.pairB] += 1;
      s.isTagger[s.pairA] = 1;
      s.chosenTagger = s.pairA;
      s.lastCatcher = s.pairB;
    }
  }
  if (s.playerCount == 2) {
    s.score[s.prevTurnPlayer] += 1;
    s.chosenTagger = s.pairB;
    s.pairA = s.prevTurnPlayer;
    s.lastCatcher = s.pairA;
  }
  s.taggerCount = 0;
  const float limit = s.playerCount;
  for (s.counterI = 1; s.counterI <= limit; s.counterI += 1) {
    if (s.isTagger[s.counterI] == 1) s.taggerCount += 1;
  }
  if (s.taggerCount == s.playerCount) s.score[s.chosenTagger] += s.playerCount;
}

std::string NumberWithoutBlank(float value) { return rt::TrimLeftSpaces(rt::FormatSingle(value)); }

void DrawPairFrame(Game& g, float p) {
  const GameState& s = g.s;
  g.rt.DrawLineOrBox({s.shipX[p] - 2, s.shipY[p] - 2}, {s.shipX[p] + 33, s.shipY[p] + 33},
                     rt::ColorFromSingle(s.pairFrameColor), rt::BoxKind::Box);
}

// "Myös <name> on" on row 18, centred by the name's length; one cell is left untouched
// between the name and "on".
void DrawCaughtLine(Game& g) {
  const GameState& s = g.s;
  const float length = static_cast<float>(s.playerName[s.chosenTagger].size());
  const float h = std::floor(length / 2);
  const rt::Color catcherColor = rt::ColorFromSingle(s.playerColor[s.lastCatcher]);
  g.rt.LocateCursor(18, 76 - h);
  g.rt.SetColors(catcherColor);
  g.rt.PrintString("My" + rt::CharToString(148) + "s ");
  g.rt.SetColors(rt::ColorFromSingle(s.playerColor[s.chosenTagger]));
  g.rt.LocateCursor(18, 81 - h);
  g.rt.PrintString(s.playerName[s.chosenTagger]);
  g.rt.LocateCursor(18, length + 82 - h);
  g.rt.SetColors(catcherColor);
  g.rt.PrintString("on");
}

void DrawCatchScreen(Game& g) {
  GameState& s = g.s;
  DrawPlayfield(g);
  g.rt.SetColors(kBorderColor);
  g.rt.LocateCursor(3, 80);
  if (s.playerCount == 2) {
    g.rt.PrintString(NumberWithoutBlank(s.roundNo) + "/" + NumberWithoutBlank(s.roundCount));
  }
  g.rt.SetColors(kBorderColor);
  g.rt.LocateCursor(4, 76);
  g.rt.PrintString("SELVANOZIRPA");
  DrawScoreLines(g);
  const float limit = s.playerCount;
  for (s.redrawPlayer = 1; s.redrawPlayer <= limit; s.redrawPlayer += 1) {
    DrawShipSprite(g, s.redrawPlayer);
  }
  s.pairFrameColor = s.taggerCount < 2 ? s.playerColor[s.pairA] : rt::SingleFromColor(kPureWhite);
  DrawPairFrame(g, s.pairA);
  DrawPairFrame(g, s.pairB);
  g.rt.BlitImage(kBadgeArea, s.taggerBadge[s.lastCatcher], rt::kScreen);
  if (s.playerCount > 2) DrawCaughtLine(g);
  if (s.taggerCount == s.playerCount) {
    g.rt.LocateCursor(24, 64);
    g.rt.SetColors(kPureWhite);
    g.rt.PrintString("Voittaja saa" + rt::FormatSingle(s.playerCount) + " pistetta!");
    s.roundNo += 1;
  }
}

}  // namespace

Step ShipCaught(Game& g) {
  GameState& s = g.s;
  ScoreCatch(s);
  DrawCatchScreen(g);
  g.rt.PresentFrame();
  PlaySoundEffect(g, kCatchFanfare, 0, s.soundLevel);
  g.rt.SleepUntilKey();
  g.rt.ClearKeyBuffers();
  s.lastKey.clear();
  // Two-player games never have a chaser, so this and the round-won raise never meet.
  if (s.playerCount == 2) s.roundNo += 1;
  if (s.roundNo > s.roundCount) {
    s.gameOver = 1;
    return Step::GameOverScreen;
  }
  s.roundTimer = rt::RoundToInt(g.rt.ReadTimer());
  if (s.playerCount == 2) return Step::RoundInit;
  if (s.taggerCount < s.playerCount) return Step::FrameEnd;
  return Step::RoundStart;
}

}  // namespace game
