// Start-up and end of the desktop program: the program's folder made the current
// directory, audio opened, the game routine started on its own thread, then the window
// and its event loop on the first thread; the exit code when everything has stopped.
#pragma once

#include <functional>

namespace rt {
class Runtime;
}

namespace rt::desktop {

// 0: the game ended the ordinary way (the end prompt after "Lopeta", or the window closed).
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
