// A host for tests: virtual time that advances only when the game sleeps, keys and
// stop/pause requests scheduled at virtual times, every presented frame and the whole
// sound stream captured in memory. Same script, same frames, every run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace rt {

class HeadlessHost : public Host {
 public:
  struct Options {
    double startTimeOfDay = 12 * 3600.0;  // seconds since midnight at virtual time 0
    bool keepAllFrames = false;           // keep a copy of every presented frame
    bool captureSound = true;
  };

  HeadlessHost();
  explicit HeadlessHost(Options options);
  ~HeadlessHost() override;

  // ---- Script (before the run, or from a wait hook between waits)
  void PressKeyAt(double time, const std::string& code);  // a key as the game sees it
  void PressModifierAt(double time);                      // Shift, Ctrl or Alt alone
  void RequestStopAt(double time);                        // window closed
  void RequestPauseAt(double time);                       // Pause key
  // Answer given by the unhandled-error panel (default: No).
  bool continueAfterError = false;

  // ---- Observation
  double Now() const;                       // virtual seconds since start
  int FrameCount() const;                   // frames presented so far
  const Image& LastFrame() const;           // the newest presented frame (empty before one)
  const std::vector<Image>& Frames() const; // every frame when keepAllFrames
  // The sound stream as played so far: interleaved stereo int16 at 44100 Hz from time 0.
  const std::vector<std::int16_t>& CapturedSound() const;
  DisplayMode displayMode() const;
  std::vector<std::string> panels;          // unhandled-error and critical messages shown

  // Called on the game thread at the start of every Sleep, with the virtual time before
  // it advances: the place where a test inspects state or adds to the script.
  std::function<void(double now)> onSleep;

  // ---- Host
  void Attach(InputEvents& input, SoundQueue& sound) override;
  double ElapsedSeconds() override;
  double StartTimeOfDay() override;
  void Sleep(double seconds) override;
  void Present(const Image& frame) override;
  void SetDisplayMode(DisplayMode mode) override;
  bool AskContinueAfterError(int number, const std::string& name) override;
  void ShowCriticalError(const std::string& message) override;

 private:
  struct State;
  State* state_;
};

}  // namespace rt
