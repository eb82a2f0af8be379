// The first two set-up screens: how many players, and how many rounds a game has.
#include "game/screens.h"
#include "platform/core/strings.h"

namespace game {

namespace {
// This cap applies only to the + key; digit keys reach 9 at most.
constexpr float kMaxRounds = 20;

// Digits "1".."8" give the player count (the prompt offers 1-4, but up to 8 may play).
bool IsPlayerCountKey(const std::string& key) {
  // Only a one-character key counts; the value is parsed from the digit itself.
  return key.size() == 1 && key[0] >= '1' && key[0] <= '8';
}
bool IsRoundsDigit(const std::string& key) {
  return key.size() == 1 && key[0] >= '1' && key[0] <= '9';
}

void PrintRoundsPrompt(Game& g) {
  g.rt.LocateCursor(21, 68);
  g.rt.SetColors(kMenuWhite);
  g.rt.PrintString("Kuinka monta kierrosta? +/- " + NumberText(g.s.roundCount));
}
}  // namespace

Step SetupPlayers(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  // Buffered keys are cleared so that a key pressed earlier is not taken as the count.
  rt.ClearKeyBuffers();
  s.gameOver = 0;
  s.lastKey.clear();
  // Ship choices from an earlier set-up are zeroed.
  s.shipChoice.Fill(0);
  rt.EnableAutoPresent();
  rt.ClearImage();
  rt.LocateCursor(21, 68);
  rt.SetColors(kMenuWhite);
  rt.PrintString("Kuinka monta pelaajaa? 1-4");

  // Shown only by automatic presentation: this loop never presents by itself.
  for (;;) {
    rt.LimitFrameRate(kSelectionPassesPerSecond);
    s.lastKey = rt.ReadKey();
    if (IsPlayerCountKey(s.lastKey)) {
      s.playerCount = static_cast<float>(rt::ParseNumber(s.lastKey));
      return Step::AskRounds;
    }
    if (s.lastKey == rt::kKeyEsc) {
      s.returnStack.Push(ReturnPoint::ReturnToPlayerCount);
      return Step::ShowMenu;
    }
  }
}

Step AskRounds(Game& g) {
  GameState& s = g.s;
  rt::Runtime& rt = g.rt;
  rt.ClearImage();
  // A single player skips this question, and roundCount keeps its current value, which is 5 by
  // default.
  if (!(s.playerCount > 1)) return Step::EnterNames;

  for (;;) {
    rt.LimitFrameRate(kSelectionPassesPerSecond);
    // The prompt is printed again on every pass, and the frame is presented before the key is
    // read.
    PrintRoundsPrompt(g);
    rt.PresentFrame();
    s.lastKey = rt.ReadKey();
    const std::string& key = s.lastKey;
    if (key == "+" || key == rt::kKeyRight || key == rt::kKeyUp) {
      if (s.roundCount < kMaxRounds) {
        s.roundCount = s.roundCount + 1;
        // The screen is cleared only when the count changes, so the next prompt prints on a blank
        // screen.
        rt.ClearImage();
      }
    } else if (key == "-" || key == rt::kKeyLeft || key == rt::kKeyDown) {
      if (s.roundCount > 1) {
        s.roundCount = s.roundCount - 1;
        rt.ClearImage();
      }
    } else if (IsRoundsDigit(key)) {
      // A digit sets the count directly; for example "7" gives 7 rounds, shown for half a second
      // before moving on.
      s.roundCount = static_cast<float>(rt::ParseNumber(key));
      rt.ClearImage();
      PrintRoundsPrompt(g);
      rt.PresentFrame();
      rt.DelaySeconds(0.5);
      return Step::EnterNames;
    } else if (key == rt::kKeyEnter) {
      // Enter accepts the count shown.
      return Step::EnterNames;
    } else if (key == rt::kKeyEsc) {
      // The menu's return leads back to this question.
      s.returnStack.Push(ReturnPoint::ReturnToRounds);
      return Step::ShowMenu;
    }
  }
}

}  // namespace game
