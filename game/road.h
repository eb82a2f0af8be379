// Routines of the main road that other steps share: the playfield backdrop, the heads-up
// texts and score lines, one ship's sprite, movement, and the sound effects; with the
// pieces of a game frame (turn passing, the ship loop, the turn timer, the catch test).
#pragma once

#include <string>

#include "game/game.h"
#include "platform/core/types.h"

namespace game {

// Colours the game states as numbers.
inline constexpr rt::Color kBorderColor = 0xFFFCFCFC;  // playfield border, round counter
inline constexpr rt::Color kHintColor = 0xFFCCCCCC;    // "VALIKKO (ESC)"
inline constexpr rt::Color kPureWhite = 0xFFFFFFFF;    // chaser frame, round-won text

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

// The 206-byte credits line of the title screen, built once by start-up.
std::string CreditsText();

// ---- Pieces of a game frame

// The accepted arrow's bookkeeping: clocks, turn to the next player, the turn click.
void PassTurn(Game& g);

// Where the ship loop starts: a fresh loop from player 1, or the interrupted pass of
// framePlayer continued at its DrawShip (after the freeze screen).
enum class ShipLoopEntry { FromFirstPlayer, AtDrawShip };
// Runs the passes of the ship loop from framePlayer to framePlayerLimit. Returns
// Step::FreezePlayer, Step::ShipCaught, or Step::FrameEnd when every pass is done.
Step RunShipLoop(Game& g, ShipLoopEntry entry);

// The turn timer in the pass of framePlayer: draws the turn frame when due; true when the
// turn has run out and the player freezes.
bool RunTurnTimer(Game& g);
// The sprite of framePlayer and, for a chaser, its white frame.
void DrawShip(Game& g);
// The catch test after framePlayer's ship is drawn; true on a catch (pairA, pairB set).
bool CatchTest(Game& g);

}  // namespace game
