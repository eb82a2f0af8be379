// The runtime the game is written against: images and drawing, the 8 x 16 text grid,
// keys, the clock, waits, presentation, sound and the error state. One Runtime object
// per run; the game calls it only from the game thread. The outside world is reached
// only through the Host given to the constructor (host.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/image_store.h"
#include "platform/core/input_events.h"
#include "platform/core/sound.h"
#include "platform/core/types.h"

namespace rt {

class Host;

class Runtime {
 public:
  explicit Runtime(Host& host);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- Errors and the per-step check -------------------------------------------------
  // Records error `number` unless one is already pending. While the game's error screen
  // runs, an error goes to the host's unhandled-error panel instead (see errors.h).
  void RaiseError(int number);
  // Error 258 for a handle that names no image; the report names the failed loads when it
  // is the failure handle.
  void RaiseInvalidHandle(Handle handle);
  // Error 5 for an image drawn onto itself. When the source is the handle 0, which every
  // handle variable holds that never received an image, the report names the files
  // FileExists looked for before it found any (see ErrorState).
  void RaiseDrawnOntoItself(Handle source);
  int PendingError() const;
  // True once an error has been handed to the game (its error screen took over): the run
  // failed, however it ends.
  bool ErrorHandedOver() const;
  // The check after every step: presents automatically when due, waits while paused,
  // throws ProgramEnded on a stop request and ErrorRaised for a pending error (which is
  // cleared by the hand-over). Every public operation below runs it before returning, and
  // every wait runs it at least every 10 ms.
  void LineEventCheck();
  // From now on errors are not handed to the game again (the error screen is running).
  void MarkErrorHandlerRunning();

  // ---- Images --------------------------------------------------------------------------
  Handle NewImage(int width, int height, int bitsPerPixel = 32);
  void SetScreenImage(Handle image);
  void SetFullScreen();
  // kFailedImage when missing, undecodable or too large; the failure is remembered for the
  // report of the error that drawing the failure handle raises.
  Handle LoadImageFile(const std::string& path);
  // True only for an existing file that is not a folder (links followed); a miss before
  // any file was found is remembered for the report of an error (see ErrorState).
  bool FileExists(const std::string& path);
  void SetDestination(Handle image);
  Handle Destination() const;
  // Once, now: every pixel of `image` whose RGB equals that of `color` gets alpha 0.
  void SetClearColor(Color color, Handle image);
  void ClearImage();  // destination := its background colour, no blending; cursor to 1,1

  // ---- Drawing (all blend source-over; pixels outside the target are skipped) ---------
  void BlitImage(Point at, Handle source);  // unscaled, onto the destination
  void BlitImage(Point at, Handle source, Handle target, Rect sourceCell);
  void BlitImage(Rect into, Handle source, Handle target);  // stretched, nearest neighbour
  void DrawLineOrBox(Point a, Point b, Color color, BoxKind kind = BoxKind::Line);
  void DrawCircle(Point centre, double radius, Color color, std::optional<double> aspect = {});
  void FloodFill(Point at, Color fill, Color border);
  void PlotPixel(Point at, Color color);

  // ---- Text on the destination's 160 x 45 grid of 8 x 16 cells --------------------------
  void SetColors(Color text);
  void SetColors(Color text, Color background);
  void LocateCursor(double row, double column);
  void PrintString(const std::string& text, bool lineEnd = true);
  // The line editor: returns the typed line (see input_line.cpp for its rules).
  std::string InputLine();

  // ---- Keys ---------------------------------------------------------------------------
  std::string ReadKey();  // "" when none waits; never waits
  void ClearKeyBuffers();
  // Ends on a key pressed after the call began (Shift, Ctrl, Alt alone included); leaves
  // the queue as it is. With a limit, also ends when `seconds` have passed.
  void SleepUntilKey(std::optional<double> seconds = {});

  // ---- Time and chance ------------------------------------------------------------------
  // Seconds since midnight, in steps of 1/18.2 s, or in steps of `accuracy` (0.1) when asked.
  double ReadTimer(std::optional<double> accuracy = {});
  void DelaySeconds(double seconds);
  void LimitFrameRate(int perSecond);
  void SeedRandom(double seed);
  float NextRandom();  // uniform in [0, 1)

  // ---- Presentation and the end -----------------------------------------------------------
  void PresentFrame();
  void EnableAutoPresent();
  bool AutoPresentOn() const;
  // The end prompt: row 45 cleared, "Press any key to continue", waiting keys discarded,
  // automatic presentation on; the next key press ends the program (throws ProgramEnded).
  [[noreturn]] void EndProgram();

  // ---- Sound -----------------------------------------------------------------------------
  void PlayTone(double frequencyHz, double ticks);
  void PlayMusicString(const std::string& music);

  // ---- For hosts and tests ---------------------------------------------------------------
  Host& host() { return host_; }
  ImageStore& images() { return images_; }
  const ImageStore& images() const { return images_; }
  InputEvents& input() { return input_; }
  SoundQueue& sound() { return sound_; }

 private:
  struct Private;  // state of the clock, waits, presentation and random numbers

  Host& host_;
  ImageStore images_;
  ErrorState errors_;
  InputEvents input_;
  SoundQueue sound_;
  std::unique_ptr<Private> p_;
};

}  // namespace rt
