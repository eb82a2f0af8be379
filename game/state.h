// Every module-level variable of the game, with its type and its value before start-up
// (all zero or empty). Steps share nothing else: what carries over from one step to the
// next lives here, loop counters and limits included.
#pragma once

#include <cstdint>
#include <string>

#include "game/checked_array.h"
#include "game/return_stack.h"

namespace game {

using Text = std::string;  // bytes of code page 437

struct GameState {
  // ---- Settings
  float playerCount = 0;
  float roundCount = 0;
  float frameDelayMs = 0;
  std::int16_t edgeMode = 0;
  std::int16_t soundLevel = 0;
  std::int16_t shipSpeed = 0;
  float visibleShips = 0;

  // ---- Playfield constants
  float fieldLeft = 0;
  float fieldRight = 0;
  float fieldTop = 0;
  float fieldBottom = 0;
  float shipSize = 0;

  // ---- Per-player slots 0..10
  PlayerArray<float> shipX, shipY;
  PlayerArray<float> shipDX, shipDY;
  PlayerArray<std::int16_t> shipDir;
  PlayerArray<float> score;
  PlayerArray<float> isTagger;
  PlayerArray<Text> playerName;
  PlayerArray<float> playerColor;
  PlayerArray<std::int16_t> shipChoice;
  PlayerArray<std::int32_t> playerShipImage;
  PlayerArray<std::int32_t> taggerBadge;
  PlayerArray<float> rankOrder;

  // ---- Round state
  float turnPlayer = 0;
  float prevTurnPlayer = 0;
  float chosenTagger = 0;
  float taggerCount = 0;
  float roundNo = 0;
  float roundStarted = 0;
  float gameOver = 0;
  std::int32_t roundTimer = 0;
  float keyTimer = 0;

  // ---- Assets
  std::int32_t backgroundImage = 0;
  CheckedArray<std::int32_t, 50> shipImage;
  float shipCount = 0;
  Text creditsText;
  std::int32_t titleImage = 0;

  // ---- Working values of single screens
  Text lastKey;
  Text shipFileName;
  Text marqueeText;
  float setupPlayer = 0;
  float selectCursor = 0;
  float shipScroll = 0;
  float rowLeft = 0, rowTop = 0;
  float frameInset = 0;
  float panelPlayer = 0;
  float framePlayer = 0;
  float framePlayerLimit = 0;  // the ship loop's limit, read once when the loop starts
  float turnHalfSecs = 0;
  float pairA = 0, pairB = 0;
  float lastCatcher = 0;
  float redrawPlayer = 0;
  float pairFrameColor = 0;
  float sortInner = 0, sortTemp = 0, shiftIdx = 0;
  float cometX = 0, cometY = 0, cometRadius = 0;
  float starPhase = 0;
  float tailDX = 0, tailRow = 0, tailJitter = 0;
  float starX = 0, starY = 0, starDX = 0, starDY = 0;

  // ---- The shared counters of the remaining loops and short-lived random picks
  float counterI = 0, counterJ = 0, counterK = 0, counterN = 0;

  // ---- The menu's return points
  ReturnStack returnStack;
  // True once the error screen has been entered; it runs at most once.
  bool errorScreenRunning = false;
};

}  // namespace game
