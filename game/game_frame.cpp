// The game frame: present, take at most one key and act on it (settings, the menu,
// steering that passes the turn), redraw the backdrop, run the ship loop, and FrameEnd.
#include "game/game_clock.h"
#include "game/road.h"
#include "platform/core/input_events.h"

namespace game {

namespace {

// A key less than this long after keyTimer is dropped (and lost).
constexpr double kKeyDebounceSeconds = 0.25;
constexpr float kSlowestDelayMs = 50;
constexpr float kFastestDelayMs = 10;
constexpr float kDelayStepMs = 10;
constexpr std::int16_t kSoundLevels = 3;  // 0 silent, 1 effects, 2 all

// Measured across midnight, so keys go on reaching the game after it.
void DropKeyTooSoon(Game& g) {
  GameState& s = g.s;
  const float sinceKeyClock = static_cast<float>(SecondsSince(g.rt.ReadTimer(), s.keyTimer));
  if (sinceKeyClock < kKeyDebounceSeconds) s.lastKey.clear();
}

void ApplySettingKey(GameState& s) {
  if (s.lastKey == "-") {
    if (s.frameDelayMs < kSlowestDelayMs) s.frameDelayMs += kDelayStepMs;
  } else if (s.lastKey == "+") {
    if (s.frameDelayMs > kFastestDelayMs) s.frameDelayMs -= kDelayStepMs;
  } else if (s.lastKey == "s" || s.lastKey == "S") {
    s.soundLevel = static_cast<std::int16_t>(s.soundLevel + 1);
    if (s.soundLevel == kSoundLevels) s.soundLevel = 0;
  }
}

void SetCourse(GameState& s, float p, float dx, float dy, std::int16_t dir) {
  s.shipDX[p] = dx;
  s.shipDY[p] = dy;
  s.shipDir[p] = dir;
}

// Only an arrow steers; every other key ends here empty, so only an arrow passes the turn.
void SteerTurnPlayer(GameState& s) {
  const float p = s.turnPlayer;
  const float speed = s.shipSpeed;
  if (s.lastKey == rt::kKeyUp) {
    SetCourse(s, p, 0, -speed, 1);
  } else if (s.lastKey == rt::kKeyRight) {
    SetCourse(s, p, speed, 0, 2);
  } else if (s.lastKey == rt::kKeyDown) {
    SetCourse(s, p, 0, speed, 3);
  } else if (s.lastKey == rt::kKeyLeft) {
    SetCourse(s, p, -speed, 0, 4);
  } else {
    s.lastKey.clear();
  }
}

// The frame from the arrow keys on; the return from the menu joins here too.
Step SteerAndRunShips(Game& g) {
  GameState& s = g.s;
  if (!s.lastKey.empty()) SteerTurnPlayer(s);
  if (!s.lastKey.empty()) PassTurn(g);
  DrawPlayfield(g);
  return RunShipLoop(g, ShipLoopEntry::FromFirstPlayer);
}

}  // namespace

void PassTurn(Game& g) {
  GameState& s = g.s;
  s.keyTimer = static_cast<float>(g.rt.ReadTimer(kKeyClockGrain));
  s.roundStarted = 1;
  s.prevTurnPlayer = s.turnPlayer;
  s.turnPlayer += 1;
  if (s.turnPlayer > s.playerCount) s.turnPlayer = 1;
  s.roundTimer = rt::RoundToInt(g.rt.ReadTimer());
  s.lastKey.clear();
  PlaySoundEffect(g, kTurnClick, s.shipDir[s.prevTurnPlayer], s.soundLevel);
}

Step GameFrame(Game& g) {
  GameState& s = g.s;
  g.rt.PresentFrame();
  s.lastKey = g.rt.ReadKey();
  DropKeyTooSoon(g);
  if (!s.lastKey.empty()) {
    if (s.lastKey == rt::kKeyEsc) {
      s.returnStack.Push(ReturnPoint::ReturnToPlay);
      return Step::ShowMenu;
    }
    ApplySettingKey(s);
  }
  return SteerAndRunShips(g);
}

// The menu has returned: the player whose turn it was gets a fresh turn and the key clock
// starts again; the key that closed the menu is no arrow and steers nothing.
Step ReturnToPlay(Game& g) {
  GameState& s = g.s;
  s.roundTimer = rt::RoundToInt(g.rt.ReadTimer());
  s.keyTimer = static_cast<float>(g.rt.ReadTimer(kKeyClockGrain));
  return SteerAndRunShips(g);
}

void DrawPlayfield(Game& g) {
  const GameState& s = g.s;
  g.rt.ClearImage();
  g.rt.BlitImage({s.fieldLeft, s.fieldTop}, s.backgroundImage);
  g.rt.DrawLineOrBox({s.fieldLeft, s.fieldTop}, {s.fieldRight, s.fieldBottom}, kBorderColor,
                     rt::BoxKind::Box);
}

// Ship by ship: a later ship is drawn over an earlier one, and the catch test after ship
// k sees the ships after k where they stood in the previous frame. The position lives in
// the state because the freeze screen continues the same loop at DrawShip.
Step RunShipLoop(Game& g, ShipLoopEntry entry) {
  GameState& s = g.s;
  if (entry == ShipLoopEntry::FromFirstPlayer) {
    s.framePlayer = 1;
    s.framePlayerLimit = s.playerCount;
  }
  bool atDrawShip = entry == ShipLoopEntry::AtDrawShip;
  for (; s.framePlayer <= s.framePlayerLimit; s.framePlayer += 1) {
    if (!atDrawShip) {
      MoveShip(g, s.framePlayer);
      ApplyEdgeRule(g, s.framePlayer);
      DrawHud(g);
      if (RunTurnTimer(g)) return Step::FreezePlayer;
    }
    atDrawShip = false;
    DrawShip(g);
    if (CatchTest(g)) return Step::ShipCaught;
  }
  return Step::FrameEnd;
}

Step FrameEnd(Game& g) {
  g.rt.PresentFrame();
  g.rt.DelaySeconds(g.s.frameDelayMs / 1000.0);
  return Step::GameFrame;
}

}  // namespace game
