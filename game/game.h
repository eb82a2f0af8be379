// The game as a chain of named steps over one GameState: each step does its work and
// returns the step to run next; RunGame is the one dispatcher that runs them until the
// program ends. No step calls another step; the menu's return points are numbers on
// GameState::returnStack.
#pragma once

#include "game/state.h"
#include "platform/runtime.h"

namespace game {

struct Game {
  rt::Runtime& rt;
  GameState s;
};

enum class Step {
  // start-up, rounds and play
  StartUp,
  RoundInit,
  GameFrame,
  ReturnToPlay,      // the rest of a game frame after the menu returns (return point 6)
  ResumeAtDrawShip,  // the ship loop continued at DrawShip after a freeze
  FrameEnd,
  FreezePlayer,
  ShipCaught,
  // screens
  TitleScreen,
  SetupPlayers,
  AskRounds,
  EnterNames,
  AskName,
  PickShip,
  NewGame,
  RoundStart,
  ChooseTagger,
  ShowMenu,
  GameOverScreen,
  GameOverLoop,
  ErrorHandler,
  // the program ends
  End,
};

// ---- start-up, rounds and play
Step StartUp(Game& g);
Step RoundInit(Game& g);
Step GameFrame(Game& g);
Step ReturnToPlay(Game& g);
Step ResumeAtDrawShip(Game& g);
Step FrameEnd(Game& g);
Step FreezePlayer(Game& g);
Step ShipCaught(Game& g);

// ---- screens
Step TitleScreen(Game& g);
Step SetupPlayers(Game& g);
Step AskRounds(Game& g);
Step EnterNames(Game& g);
Step AskName(Game& g);
Step PickShip(Game& g);
Step NewGame(Game& g);
Step RoundStart(Game& g);
Step ChooseTagger(Game& g);
Step ShowMenu(Game& g);
Step GameOverScreen(Game& g);
Step GameOverLoop(Game& g);
Step ErrorHandler(Game& g);

// Runs one step.
Step RunStep(Step step, Game& g);

// Optional observer for tests: called before every step the dispatcher runs.
using StepObserver = void (*)(Step step, Game& g, void* context);

// The game routine: runs start-up and then the chain of steps until the program ends
// (end prompt answered, stop requested, or "No" in the unhandled-error panel). Pending
// errors are handed to ErrorHandler at most once.
void RunGame(rt::Runtime& runtime, StepObserver observer = nullptr, void* context = nullptr);
// The same on a prepared game, from any step (tests start from a state they have set up).
void RunGame(Game& g, Step first = Step::StartUp, StepObserver observer = nullptr,
             void* context = nullptr);

}  // namespace game
