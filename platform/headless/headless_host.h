// A host for tests: virtual time that advances only when the game sleeps, keys and
// stop/pause requests scheduled at virtual times, every presented frame and the whole
// sound stream captured in memory. Same script, same frames, every run.
//
// Two ways to drive a run:
// - On the test's own thread: script the keys up front, then run the game (RunGame)
//   directly; `onSleep` is called at the start of every Sleep and may inspect state or
//   add to the script. The run ends when the game ends.
// - Step by step with SteppedRun (stepped_run.h): the game runs on a worker thread that
//   parks inside Sleep whenever the test wants control, so a test reads like a script:
//   advance to a time, press a key, run until a condition holds, look at the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace rt {

class SteppedRun;

class HeadlessHost : public Host {
 public:
  struct Options {
    double startTimeOfDay = 12 * 3600.0;  // seconds since midnight at virtual time 0
    bool keepAllFrames = false;           // keep a copy of every presented frame
    bool captureSound = true;             // keep the pulled sound stream (it is pulled anyway)
    // Copy presented frames (3.6 MB and about 0.3 ms each). Off: only their number and
    // times are kept, for long runs that look at no pixels. (New fields go last: tests
    // initialise Options by position.)
    bool captureFrames = true;
  };

  HeadlessHost();
  explicit HeadlessHost(Options options);
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // ---- Script (before the run, from onSleep, or while a SteppedRun is parked).
  // Everything scheduled at a time t is delivered, in the order scheduled, by the first
  // Sleep that reaches t (a time already passed: by the next Sleep).
  void PressKeyAt(double time, const std::string& code);  // a key as the game sees it
  // Each byte of `text` as one key, the first at `time`, then one every `interval` s.
  void TypeTextAt(double time, const std::string& text, double interval = 0.05);
  // A key the game gets no code for: Shift, Ctrl or Alt alone, ø, Caps Lock, Super...
  void PressKeyWithoutCodeAt(double time);
  void RequestStopAt(double time);                        // window closed
  void RequestPauseAt(double time);                       // Pause key
  // Answer given by the unhandled-error panel (default: No).
  bool continueAfterError = false;

  // ---- Observation
  double Now() const;                       // virtual seconds since start
  int FrameCount() const;                   // frames presented so far
  const Image& LastFrame() const;           // the newest presented frame (empty before one)
  const std::vector<Image>& Frames() const; // every frame when keepAllFrames
  const std::vector<double>& FrameTimes() const;  // virtual time of every presentation
  // The sound stream as played so far: interleaved stereo int16 at 44100 Hz from time 0.
  // Block k (4096 frames) is pulled from the SoundQueue by the first Sleep that reaches
  // its start, k * 4096 / 44100 s, so a sound queued at time t never lands before t.
  const std::vector<std::int16_t>& CapturedSound() const;
  DisplayMode displayMode() const;
  // Panels shown: "Unhandled Error #<n>\n<name>\nContinue?" and critical-error messages.
  std::vector<std::string> panels;
  // Lines of the errors handed to the game (ReportError), in order.
  std::vector<std::string> errorReports;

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
  void ReportError(const std::string& line) override;

 private:
  friend class SteppedRun;
  struct State;
  State* state_;
  SteppedRun* stepper_ = nullptr;  // set while a SteppedRun drives this host
};

}  // namespace rt
