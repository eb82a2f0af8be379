// Pieces the screens share among themselves: their colours, the number text of a value
// printed on its own, the ranking sort and the results screen's animation, the credits
// text, and the test for whether the menu may offer a new game.
#pragma once

#include <string>

#include "game/game.h"
#include "platform/core/types.h"

namespace game {

// Colours the screens state as numbers.
inline constexpr rt::Color kMenuWhite = 0xFFFCFCFC;      // prompts, menu items, border
inline constexpr rt::Color kBrightWhite = 0xFFFFFFFF;      // chaser choice, results texts
inline constexpr rt::Color kHighlightGreen = 0xFF00A800; // menu hot letters
inline constexpr rt::Color kPanelMagenta = 0xFFFC54FC;   // frame of the menu and results panels
inline constexpr rt::Color kOpaqueBlack = 0xFF000000;
inline constexpr rt::Color kCreditsOrange = 0xFFFF6600;
inline constexpr rt::Color kTransparent = 0;

// A number printed on its own: its text followed by one blank (" 3 ", "-1 ").
std::string NumberText(float value);
// A whole number joined into a text: its text without the leading blank ("12").
std::string JoinedNumber(float value);
// The colour held in a player's slot of playerColor.
rt::Color PlayerColor(const GameState& s, float player);

// The key loop of the selection screens and the menu: one key polled per pass at 50
// passes a second, nothing redrawn meanwhile; the key is left in lastKey.
inline constexpr int kSelectionPassesPerSecond = 50;
void WaitForSelectionKey(Game& g);

// Orders rankOrder(1..playerCount) by score, highest first, by single moves with a
// rescan after every move. Returns the number of moves made.
int RankSort(GameState& s);

// The comet and the shooting stars behind the results panel.
void StartResultsAnimation(Game& g);
void DrawResultsAnimation(Game& g);

// The title screen's scrolling credits line (206 bytes of code page 437).
std::string CreditsText();

// Whether "Aloita alusta" may start a new game now: a round has been started or the game
// is over, and every player of the current count has a ship sheet to be drawn with.
bool MenuOffersNewGame(const GameState& s);

}  // namespace game
