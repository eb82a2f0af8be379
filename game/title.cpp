// The title screen: the title picture with the version text, a four-second wait, then the
// credits line scrolling through its window, over and over until a key is taken.
#include <cmath>

#include "game/screens.h"
#include "platform/core/strings.h"

namespace game {

namespace {
constexpr double kStillPictureSeconds = 4;
constexpr double kCreditsStepSeconds = 0.05;
constexpr int kCreditsWindowColumns = 98;
constexpr float kCreditsRow = 41;
constexpr float kCreditsFirstColumn = 32;

void DrawPictureAndVersion(Game& g) {
  rt::Runtime& rt = g.rt;
  rt.BlitImage({g.s.fieldLeft, g.s.fieldTop}, g.s.titleImage);
  rt.LocateCursor(39, 122);
  rt.SetColors(kMenuWhite, kTransparent);
  rt.PrintString("1.0");
}

// One step of the credits line: the text enters at the window's right edge and moves one
// column to the left per step. Returns true when a key was taken.
bool CreditsStep(Game& g, float step, float length) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  rt.ClearImage();
  DrawPictureAndVersion(g);
  rt.SetColors(kCreditsOrange, kTransparent);
  if (step <= kCreditsWindowColumns) {
    s.marqueeText = rt::LeftString(s.creditsText, rt::RoundToInt(step));
    rt.LocateCursor(kCreditsRow, 130 - step);
  } else {
    const float shown = length - std::fabs(step - kCreditsWindowColumns);
    s.marqueeText = rt::RightString(s.creditsText, rt::RoundToInt(shown));
    if (static_cast<int>(s.marqueeText.size()) > kCreditsWindowColumns) {
      s.marqueeText = rt::LeftString(s.marqueeText, kCreditsWindowColumns);
    }
    rt.LocateCursor(kCreditsRow, kCreditsFirstColumn);
  }
  rt.PrintString(s.marqueeText);
  rt.DelaySeconds(kCreditsStepSeconds);
  rt.PresentFrame();
  s.lastKey = rt.ReadKey();
  return !s.lastKey.empty();
}
}  // namespace

std::string CreditsText() {
  // Three pieces joined by the two letters of code page 437 that stand between them.
  static const char kDesign[] = "Suunnittelu: Ilkka Kuuns";
  static const char kThanks[] =
      "de. Kiitokset ideoista ja kannustuksesta Ainolle, Eerolle, Lumille ja S";
  static const char kYouthAndGraphics[] =
      "T:n nuorisolle! Grafiikka lainattu populaarikulttuurista, osin kuvapankkisivulta. "
      "Peliohjeet -> Lueminut.txt.";
  constexpr char kSmallAUmlaut = '\x84';
  constexpr char kCapitalAUmlaut = '\x8E';
  return std::string(kDesign) + kSmallAUmlaut + kThanks + kCapitalAUmlaut + kYouthAndGraphics;
}

Step TitleScreen(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  s.titleImage = rt.LoadImageFile("title.png");
  for (;;) {
    // Later passes draw over the last step of the credits line, without a clear.
    DrawPictureAndVersion(g);
    rt.PresentFrame();
    rt.SleepUntilKey(kStillPictureSeconds);
    s.lastKey = rt.ReadKey();
    if (!s.lastKey.empty()) return Step::SetupPlayers;

    const float length = static_cast<float>(s.creditsText.size());
    const float lastStep = length + kCreditsWindowColumns;
    for (s.counterI = 1; s.counterI <= lastStep; s.counterI = s.counterI + 1) {
      if (CreditsStep(g, s.counterI, length)) return Step::SetupPlayers;
    }
  }
}

}  // namespace game
