// The real host: a steady clock and real sleeping for the game thread, frames handed to
// the window thread through a FrameExchange, keys from the window thread into the
// runtime's InputEvents, the error panels, and the housekeeping thread that keeps the
// sound stream fed.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/desktop/frame_exchange.h"
#include "platform/desktop/key_mapping.h"
#include "platform/desktop/modal_panel.h"
#include "platform/host.h"

namespace rt {
class AudioOutput;
}

namespace rt::desktop {

class DesktopHost : public Host {
 public:
  // `audio` (may be null) is fed by the housekeeping thread while a runtime is attached.
  explicit DesktopHost(AudioOutput* audio);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // ---- Game thread, around the life of the Runtime
  // Waits until the wall clock turns to a new second and starts the clock there, so the
  // time of day at start is a whole second (start-up may wait up to one second).
  void StartClock();
  // No more keys into the runtime's InputEvents and no more sound pulled from its queue;
  // called before the Runtime goes away. Stops the housekeeping thread. Safe to call again
  // and from two threads at once (the game thread's teardown and the end of the program):
  // every call returns only when the housekeeping thread has ended.
  void Detach();

  // ---- Host (game thread)
  void Attach(InputEvents& input, SoundQueue& sound) override;
  double ElapsedSeconds() override;
  double StartTimeOfDay() override;
  void Sleep(double seconds) override;
  void Present(const Image& frame) override;
  void SetDisplayMode(DisplayMode mode) override;
  bool AskContinueAfterError(int number, const std::string& name) override;
  void ShowCriticalError(const std::string& message) override;
  void ReportError(const std::string& line) override;

  // ---- Window thread
  // A key press already mapped; Alt+Enter is the window's own business and not passed here.
  // Pause halts the game at its next step until the next key, which is discarded.
  void DeliverKey(const KeyAction& action);
  // The window was closed or Alt+F4 pressed: the game stops after its current step, and
  // an open panel is answered "No".
  void RequestStop();
  // The window is gone for good: panels are answered "No" from now on.
  void WindowGone();
  // The mode the window shows; the window thread also sets it (SetDisplayMode) on
  // Alt+Enter and when the window manager changes full screen on its own.
  DisplayMode displayMode() const { return displayMode_.load(); }
  FrameExchange& frames() { return frames_; }
  ModalPanel& panel() { return panel_; }
  // The frame with this sequence number has just been put on screen; its upload to the
  // texture took `uploadSeconds`.
  void FrameShown(std::uint64_t sequence, double uploadSeconds);

  // Time from the arrival of a key with a code to the showing of the first frame presented
  // after it.
  std::vector<double> KeyToFrameLatencies() const;
  std::vector<double> UploadTimes() const;

 private:
  void HousekeepingLoop();
  double Now() const;

  AudioOutput* audio_;
  std::chrono::steady_clock::time_point start_;
  double startTimeOfDay_ = 0;

  std::mutex attachMutex_;  // guards input_ and sound_ against Detach
  InputEvents* input_ = nullptr;
  SoundQueue* sound_ = nullptr;
  bool stopBeforeAttach_ = false;

  std::mutex joinMutex_;  // one Detach at a time joins the housekeeping thread
  std::mutex housekeepingMutex_;
  std::condition_variable housekeepingWake_;
  bool housekeepingQuit_ = false;
  std::thread housekeeping_;

  std::atomic<DisplayMode> displayMode_{DisplayMode::Windowed};
  FrameExchange frames_;
  ModalPanel panel_;

  mutable std::mutex latencyMutex_;
  std::optional<double> keyWaitingSince_;  // a key arrived, no frame presented since
  std::uint64_t taggedSequence_ = 0;       // first frame presented after that key
  double taggedKeyTime_ = 0;
  std::vector<double> latencies_;
  std::vector<double> uploadTimes_;
};

}  // namespace rt::desktop
