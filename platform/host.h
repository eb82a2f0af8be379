// The one interface between the runtime and the outside world. A host supplies time,
// sleeping, the showing of frames and the error panels; it delivers keys and stop/pause
// requests into the InputEvents and pulls sound from the SoundQueue it is attached to.
// Two hosts exist: headless/ (virtual time, for tests) and desktop/ (the real window).
#pragma once

#include <string>

#include "platform/core/image.h"

namespace rt {

struct InputEvents;
class SoundQueue;

enum class DisplayMode {
  Windowed,
  Stretched,          // full screen, no smoothing (the game's choice at start)
  StretchedSmooth,
  SquarePixels,       // full screen, aspect kept, black bars
  SquarePixelsSmooth,
};

class Host {
 public:
  virtual ~Host() = default;

  // Called once by the Runtime's constructor, on the game thread: where keys, stop and
  // pause go, and where sound comes from.
  virtual void Attach(InputEvents& input, SoundQueue& sound) = 0;

  // Seconds since the host started; monotonic. Game thread.
  virtual double ElapsedSeconds() = 0;
  // Local time of day, in seconds since midnight, at ElapsedSeconds() == 0. The desktop
  // host takes it as the wall clock turns to a new second.
  virtual double StartTimeOfDay() = 0;
  // Suspends the game thread for about `seconds` (the headless host advances its virtual
  // clock instead and delivers the keys and requests that fall due). Game thread.
  virtual void Sleep(double seconds) = 0;

  // Shows a finished frame; never waits for the window. Game thread.
  virtual void Present(const Image& frame) = 0;
  // Display mode chosen by the game (SetFullScreen). Game thread.
  virtual void SetDisplayMode(DisplayMode mode) = 0;

  // The panel for an error raised while the game's error screen runs: "Unhandled Error #"
  // with the number, the error's name, "Continue?". True for Yes. Game thread; blocks.
  virtual bool AskContinueAfterError(int number, const std::string& name) = 0;
  // A critical failure: shows "Critical Error" with `message`; the program then ends.
  virtual void ShowCriticalError(const std::string& message) = 0;
  // An error handed to the game, whose error screen follows: one line that names it (the
  // screen itself never does), for standard error. Game thread.
  virtual void ReportError(const std::string& line) = 0;
};

}  // namespace rt
