// The one answer to every error: the message, a key, and the end prompt. It runs at most
// once; an error inside it is left to the runtime's own panel.
#include "game/screens.h"

namespace game {

Step ErrorHandler(Game& g) {
  g.s.errorScreenRunning = true;
  rt::Runtime& rt = g.rt;
  rt.MarkErrorHandlerRunning();
  // No colour is set: the message comes in whatever text colour the game set last.
  rt.ClearImage();
  rt.PrintString("Ohjelmassa on virhe. Ei ominaisuus vaan bugi.");
  rt.PresentFrame();
  rt.SleepUntilKey();
  rt.EndProgram();
}

}  // namespace game
