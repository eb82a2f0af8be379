// SELVANOZIRPA on the desktop: the game routine on its own thread, the window on this one.
#include "game/game.h"
#include "platform/desktop/desktop_program.h"

int main(int argc, char** argv) {
  return rt::desktop::RunDesktopProgram(argc, argv,
                                        [](rt::Runtime& runtime) { game::RunGame(runtime); });
}
