// The runtime's own state of the clock, the waits, presentation and random numbers, and
// the helpers the waits share. Only the runtime's core files include this.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/runtime.h"

namespace rt {

// Every wait runs the per-step check at least this often.
inline constexpr double kCheckInterval = 0.010;
// The end prompt checks less often.
inline constexpr double kEndPromptCheckInterval = 0.100;
// Automatic presentation shows a frame on every second pass of a 60 Hz housekeeping beat.
inline constexpr double kAutoPresentInterval = 2.0 / 60.0;
// A frame-rate pass that arrives later than this behind its grid point restarts the grid.
inline constexpr double kFrameGridLateness = 0.032;
// Host times closer than this count as equal (guards against rounding in deadlines).
inline constexpr double kTimeEpsilon = 1e-7;

struct Runtime::Private {
  // ---- Presentation
  bool autoPresent = true;
  bool autoPresentForGood = false;  // the end prompt: no hand-over turns it off again
  double nextAutoPresent = 0;       // host time of the next automatic frame
  std::uint64_t autoPasses = 0;     // automatic frames shown (or due without a screen)
  // The picture handed over last: which image was the screen, and its change count then.
  // A presentation of the same picture hands over nothing (the host still shows it).
  bool handedOverAny = false;
  Handle handedOverScreen = 0;
  std::uint64_t handedOverChanges = 0;

  // ---- LimitFrameRate's grid
  int gridRate = 0;  // passes per second of the running grid; 0 before the first pass
  double nextGridPoint = 0;

  // ---- Random numbers (splitmix64)
  std::uint64_t randomState = 0x5E1FA20Eu;

  // The first point of the automatic-presentation beat after host time `now`.
  static double NextAutoPoint(double now);
  // Shows the screen image (when one is set) through the host, unless it is the picture
  // handed over last.
  static void PresentScreen(Runtime& r);
  // Presents automatically when a frame is due (called only while automatic presentation is on).
  static void PresentIfDue(Runtime& r);
  // Sleeps in short slices while the program is paused; a stop request ends the wait.
  static void WaitWhilePaused(Runtime& r);
  // Sleeps until host time `until` in slices of at most kCheckInterval, running the
  // per-step check after each slice.
  static void WaitUntil(Runtime& r, double until);
  // Automatic presentation on, its beat counted from now.
  static void StartAutoPresent(Runtime& r);
  // An explicit presentation while automatic presentation is on: waits for one more
  // automatic frame and leaves automatic presentation off.
  static void HandOverPresentation(Runtime& r);

  // The line editor behind InputLine (input_line.cpp).
  struct LineEditor;
};

}  // namespace rt
