// The desktop program's start-up order, its threads and its exit codes.
#include "platform/desktop/desktop_program.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "platform/desktop/desktop_host.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/openal_output.h"
#include "platform/runtime.h"

namespace rt::desktop {

namespace {

// After the window closes the game sees the stop at its next check, within 10 ms; this is
// only the bound on waiting for a game routine that never checks.
constexpr auto kStopGrace = std::chrono::seconds(2);

// All of the game's file names are relative to the folder that holds the program.
void EnterProgramFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) std::filesystem::current_path(exe.parent_path(), error);
  if (error)
    std::fprintf(stderr, "Cannot enter the program's folder: %s\n", error.message().c_str());
}

// The host stops using the runtime's key queue and sound queue before they go away,
// however the game routine ends.
struct DetachBeforeRuntimeEnds {
  DesktopHost& host;
  ~DetachBeforeRuntimeEnds() { host.Detach(); }
};

class GameThread {
 public:
  GameThread(DesktopHost& host, const GameRoutine& routine) : host_(host), routine_(routine) {}

  void Start() {
    thread_ = std::thread([this] { Run(); });
  }

  // Waits for the routine to end; false when it has not ended within `limit`.
  bool WaitFor(std::chrono::steady_clock::duration limit) {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, limit, [this] { return finished_.load(); });
  }
  void Join() { thread_.join(); }
  void Abandon() { thread_.detach(); }
  const std::atomic<bool>& finished() const { return finished_; }
  int exitCode() const { return exitCode_.load(); }

 private:
  void Run() {
    host_.StartClock();
    try {
      Runtime runtime(host_);
      DetachBeforeRuntimeEnds detach{host_};
      try {
        routine_(runtime);
      } catch (const ProgramEnded&) {
      }
      // The error screen ends through the ordinary end prompt, but the run failed.
      if (runtime.ErrorHandedOver()) exitCode_ = kExitErrorScreen;
    } catch (const CriticalFailure&) {
      exitCode_ = kExitCriticalError;  // the runtime has shown its panel already
    } catch (const std::bad_alloc&) {
      Fail("Out of memory");
    } catch (const std::exception& e) {
      Fail(e.what());
    } catch (...) {
      Fail("Unknown failure");
    }
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    ended_.notify_all();
  }

  // Failures no part of the runtime reports itself: the critical-error panel, then the end.
  void Fail(const std::string& message) {
    host_.ShowCriticalError(message);
    exitCode_ = kExitCriticalError;
  }

  DesktopHost& host_;
  const GameRoutine& routine_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ended_;
  std::atomic<bool> finished_{false};
  std::atomic<int> exitCode_{0};
};

void ReportTimes(const char* what, const char* counted, std::vector<double> seconds) {
  if (seconds.empty()) {
    std::printf("%s: no samples\n", what);
    return;
  }
  std::sort(seconds.begin(), seconds.end());
  constexpr double kMs = 1000;
  std::printf("%s: %zu %s, min %.3f ms, median %.3f ms, max %.3f ms\n", what, seconds.size(),
              counted, seconds.front() * kMs, seconds[seconds.size() / 2] * kMs,
              seconds.back() * kMs);
}

}  // namespace

int RunDesktopProgram(int argc, char** argv, const GameRoutine& routine,
                      const ProgramOptions& options) {
  EnterProgramFolder();

  AudioOutput audio;
  switch (audio.Open()) {
    case AudioOutput::OpenResult::Ok:
      break;
    case AudioOutput::OpenResult::NoDevice:
      // OpenAL Soft has printed its own lines above; this one says what to do.
      std::fprintf(stderr,
                   "No sound output could be opened, and the game needs one: start a sound "
                   "server (PulseAudio or PipeWire) or connect a working ALSA device, then "
                   "start the game again.\n");
      return kExitNoAudioDevice;
    case AudioOutput::OpenResult::NoContext:
      std::fprintf(stderr, "No audio context could be made\n");
      return kExitNoAudioContext;
  }

  DesktopHost host(&audio);
  GameThread game(host, routine);
  game.Start();

  RunGameWindow(host, argc, argv, game.finished());

  // The window is gone, by a close or because the game ended: the game stops at its next
  // check. One that never checks is left behind rather than hanging the program.
  host.RequestStop();
  if (!game.WaitFor(kStopGrace)) {
    std::fprintf(stderr, "The game routine did not stop\n");
    host.Detach();
    audio.Close();
    std::fflush(nullptr);
    std::_Exit(kExitGameDidNotStop);
  }
  game.Join();
  audio.Close();
  if (options.reportLatency) {
    ReportTimes("key-to-frame latency", "keys", host.KeyToFrameLatencies());
    ReportTimes("texture upload", "frames", host.UploadTimes());
  }
  return game.exitCode();
}

}  // namespace rt::desktop
