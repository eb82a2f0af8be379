// Start-up and end of the desktop program: the program's folder made the current
// directory, audio opened, the game routine started on its own thread, then the window
// and its event loop on the first thread; the exit code when everything has stopped.
#pragma once

#include <functional>

namespace rt {
class Runtime;
}

namespace rt::desktop {

// 0: the game ended the ordinary way (the end prompt after "Lopeta").
// Closing the window, Alt+F4, Ctrl+Break and a window destroyed or cut off from outside
// all stop the game after its current step and end with the code the game thread ended
// with (0, 1 after a critical failure, 3 once the game met an error).
inline constexpr int kExitNoAudioDevice = 111;
inline constexpr int kExitNoAudioContext = 222;
inline constexpr int kExitCriticalError = 1;
inline constexpr int kExitGameDidNotStop = 2;
// The game met an error and ended on its error screen (standard error names the error).
inline constexpr int kExitErrorScreen = 3;

struct ProgramOptions {
  // Print the key-to-frame latencies to stdout at the end (for the host's test program).
  bool reportLatency = false;
};

// The game routine runs on the game thread with a Runtime made there; the program ends
// when it returns, or when the window is closed and it has stopped. Returns the exit code.
using GameRoutine = std::function<void(Runtime&)>;
int RunDesktopProgram(int argc, char** argv, const GameRoutine& routine,
                      const ProgramOptions& options = {});

}  // namespace rt::desktop
