// Screens not written yet; each moves to its own file as it is built.
#include "game/game.h"

namespace game {

Step TitleScreen(Game&) { return Step::End; }
Step SetupPlayers(Game&) { return Step::End; }
Step AskRounds(Game&) { return Step::End; }
Step EnterNames(Game&) { return Step::End; }
Step AskName(Game&) { return Step::End; }
Step PickShip(Game&) { return Step::End; }
Step NewGame(Game&) { return Step::End; }
Step RoundStart(Game&) { return Step::End; }
Step ChooseTagger(Game&) { return Step::End; }
Step ShowMenu(Game&) { return Step::End; }
Step GameOverScreen(Game&) { return Step::End; }
Step GameOverLoop(Game&) { return Step::End; }
Step ErrorHandler(Game&) { return Step::End; }

}  // namespace game
