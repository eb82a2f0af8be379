// The step dispatcher: runs the chain of steps, and turns a pending error into the error
// screen (once) and the end of the program into a return.
#include "game/game.h"

namespace game {

Step RunStep(Step step, Game& g) {
  switch (step) {
    case Step::StartUp: return StartUp(g);
    case Step::RoundInit: return RoundInit(g);
    case Step::GameFrame: return GameFrame(g);
    case Step::ReturnToPlay: return ReturnToPlay(g);
    case Step::ResumeAtDrawShip: return ResumeAtDrawShip(g);
    case Step::FrameEnd: return FrameEnd(g);
    case Step::FreezePlayer: return FreezePlayer(g);
    case Step::ShipCaught: return ShipCaught(g);
    case Step::TitleScreen: return TitleScreen(g);
    case Step::SetupPlayers: return SetupPlayers(g);
    case Step::AskRounds: return AskRounds(g);
    case Step::EnterNames: return EnterNames(g);
    case Step::AskName: return AskName(g);
    case Step::PickShip: return PickShip(g);
    case Step::NewGame: return NewGame(g);
    case Step::RoundStart: return RoundStart(g);
    case Step::ChooseTagger: return ChooseTagger(g);
    case Step::ShowMenu: return ShowMenu(g);
    case Step::GameOverScreen: return GameOverScreen(g);
    case Step::GameOverLoop: return GameOverLoop(g);
    case Step::ErrorHandler: return ErrorHandler(g);
    case Step::End: return Step::End;
  }
  return Step::End;
}

void RunGame(Game& g, Step first, StepObserver observer, void* context) {
  Step step = first;
  while (step != Step::End) {
    if (observer) observer(step, g, context);
    try {
      step = RunStep(step, g);
      g.rt.LineEventCheck();
    } catch (const rt::ErrorRaised&) {
      // The failing step is abandoned for good. The error screen runs at most once; an
      // error inside it is the runtime's to report (the unhandled-error panel).
      if (g.s.errorScreenRunning) return;
      step = Step::ErrorHandler;
    } catch (const rt::ProgramEnded&) {
      return;
    }
  }
}

void RunGame(rt::Runtime& runtime, StepObserver observer, void* context) {
  Game g{runtime, GameState{}};
  RunGame(g, Step::StartUp, observer, context);
}

}  // namespace game
