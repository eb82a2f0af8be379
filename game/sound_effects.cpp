// The game's four sound effects, each queued and returning at once: the turn click (only
// at sound level 2), the game-over jingle, the freeze sweep and the catch fanfare.
#include "game/road.h"

namespace game {

namespace {

constexpr float kAllSounds = 2;  // the level at which the turn click sounds
// Turn click by facing: up, right, down, left.
constexpr double kClickHz[4] = {196, 220, 175, 131};
constexpr double kClickTicks = 1;
constexpr float kSweepHighHz = 1000, kSweepLowHz = 100, kSweepStepHz = -100;
constexpr double kSweepTicks = 1;
struct Tone {
  double hz, ticks;
};
constexpr Tone kFanfare[3] = {{349, 2}, {523, 2}, {784, 4}};
const char* const kJingleMusic = "MBMNO3L4P1G.L8AL4F<F>L1C";

bool Is(float kind, SoundKind effect) { return kind == static_cast<float>(effect); }

}  // namespace

void PlaySoundEffect(Game& g, float kind, float dir, float level) {
  if (!(level > 0)) return;
  GameState& s = g.s;
  if (Is(kind, kTurnClick)) {
    if (level != kAllSounds) return;
    if (dir == 1 || dir == 2 || dir == 3 || dir == 4) {
      g.rt.PlayTone(kClickHz[static_cast<int>(dir) - 1], kClickTicks);
    }
  } else if (Is(kind, kGameOverJingle)) {
    g.rt.PlayMusicString(kJingleMusic);
  } else if (Is(kind, kFreezeSweep)) {
    for (s.counterN = kSweepHighHz; s.counterN >= kSweepLowHz; s.counterN += kSweepStepHz) {
      g.rt.PlayTone(s.counterN, kSweepTicks);
    }
  } else if (Is(kind, kCatchFanfare)) {
    for (const Tone& tone : kFanfare) g.rt.PlayTone(tone.hz, tone.ticks);
  }
}

}  // namespace game
