// Routines of the main road that other steps share: the playfield backdrop, the heads-up
// texts and score lines, one ship's sprite, movement, and the sound effects.
#pragma once

#include "game/game.h"

namespace game {

// Clear the screen, background picture at (fieldLeft, fieldTop), playfield border.
void DrawPlayfield(Game& g);
// Heads-up texts of a game frame, then DrawScoreLines.
void DrawHud(Game& g);
// One score line per player at its fixed cell.
void DrawScoreLines(Game& g);
// The sprite cell of player p's facing at its position (no frames).
void DrawShipSprite(Game& g, float p);
void MoveShip(Game& g, float p);
void ApplyEdgeRule(Game& g, float p);

enum SoundKind : int { kTurnClick = 0, kGameOverJingle = 1, kFreezeSweep = 2, kCatchFanfare = 3 };
void PlaySoundEffect(Game& g, float kind, float dir, float level);

}  // namespace game
