// Start-up: the screen, the defaults, player colours and playfield, the chaser badges,
// the credits text, the background picture and the ship sprite sheets. Runs once and
// falls into the title screen.
#include <string>

#include "game/road.h"
#include "platform/core/strings.h"

namespace game {

namespace {

constexpr int kScreenBitsPerPixel = 32;
constexpr int kBadgeWidth = 100;
constexpr int kBadgeHeight = 50;
constexpr int kBadgeSlots = 10;
constexpr int kMaxSheets = 50;
constexpr float kDefaultVisibleShips = 6;

constexpr rt::Color kPlayerColors[8] = {0xFF00A800, 0xFFA800A8, 0xFF00A8A8, 0xFFA80000,
                                        0xFFA85400, 0xFF5454FC, 0xFFFC5454, 0xFFFCFC54};

void SetDefaults(GameState& s) {
  s.visibleShips = kDefaultVisibleShips;
  s.edgeMode = 1;
  s.playerCount = 2;
  s.turnPlayer = 1;
  s.shipSpeed = 5;
  s.frameDelayMs = 30;
  s.roundCount = 5;
  s.gameOver = 0;
  s.soundLevel = 1;
  for (int p = 1; p <= 8; ++p) s.playerColor[p] = rt::SingleFromColor(kPlayerColors[p - 1]);
  s.fieldLeft = 240;
  s.fieldRight = 1040;
  s.fieldTop = 60;
  s.fieldBottom = 660;
  s.shipSize = 32;
}

// "ZIRPA!" in the slot's colour on a badge whose black turns transparent; slots 9 and 10
// have no colour, so their letters are drawn with alpha 0 and the badge stays blank.
void BuildBadges(Game& g) {
  GameState& s = g.s;
  for (s.counterI = 1; s.counterI <= kBadgeSlots; s.counterI += 1) {
    s.taggerBadge[s.counterI] = g.rt.NewImage(kBadgeWidth, kBadgeHeight, kScreenBitsPerPixel);
    g.rt.SetDestination(s.taggerBadge[s.counterI]);
    g.rt.SetColors(rt::ColorFromSingle(s.playerColor[s.counterI]));
    g.rt.PrintString("ZIRPA!");
    g.rt.SetClearColor(0, s.taggerBadge[s.counterI]);
  }
}

// Sheets a1, a2, ... until the first number without a file.
void LoadShipSheets(Game& g) {
  GameState& s = g.s;
  for (s.counterI = 1; s.counterI <= kMaxSheets; s.counterI += 1) {
    s.shipFileName = "alukset/a" + rt::TrimLeftSpaces(rt::FormatSingle(s.counterI)) + ".png";
    if (!g.rt.FileExists(s.shipFileName)) break;
    s.shipImage[s.counterI] = g.rt.LoadImageFile(s.shipFileName);
    s.shipCount = s.counterI;
  }
}

}  // namespace

Step StartUp(Game& g) {
  GameState& s = g.s;
  // The error screen is registered by the dispatcher, which hands every pending error to
  // Step::ErrorHandler.
  g.rt.SeedRandom(g.rt.ReadTimer());
  const rt::Handle screen = g.rt.NewImage(rt::kScreenWidth, rt::kScreenHeight, kScreenBitsPerPixel);
  g.rt.SetScreenImage(screen);
  g.rt.SetFullScreen();
  SetDefaults(s);
  BuildBadges(g);
  // The screen's background is still the new image's opaque black: the clear makes it black.
  g.rt.SetDestination(rt::kScreen);
  g.rt.ClearImage();
  s.creditsText = CreditsText();
  s.backgroundImage = g.rt.LoadImageFile("selvano.png");
  LoadShipSheets(g);
  if (s.shipCount < s.visibleShips) s.visibleShips = s.shipCount;
  return Step::TitleScreen;
}

}  // namespace game
