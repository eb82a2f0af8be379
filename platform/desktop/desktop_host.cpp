// The desktop host's clock, frame hand-over, key delivery, panels and housekeeping thread.
#include "platform/desktop/desktop_host.h"

#include <cstdio>
#include <ctime>

#include "platform/core/input_events.h"
#include "platform/desktop/openal_output.h"

namespace rt::desktop {

namespace {

constexpr auto kHousekeepingPeriod = std::chrono::milliseconds(16);
constexpr auto kClockPollStep = std::chrono::milliseconds(1);
constexpr double kSecondsPerHour = 3600, kSecondsPerMinute = 60;
constexpr std::size_t kMaxLatencySamples = 10000;

// Whole seconds since local midnight, e.g. 13:05:07 gives 13*3600 + 5*60 + 7 = 47107; localtime_r
// is the POSIX form that writes into the caller's struct.
double LocalSecondsSinceMidnight(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec;
}

}  // namespace

DesktopHost::DesktopHost(AudioOutput* audio)
    : audio_(audio), start_(std::chrono::steady_clock::now()) {
  // A provisional start; StartClock replaces both this and start_ on the game thread.
  startTimeOfDay_ = LocalSecondsSinceMidnight(std::time(nullptr));
}

DesktopHost::~DesktopHost() { Detach(); }

void DesktopHost::StartClock() {
  const std::time_t before = std::time(nullptr);
  std::time_t now = before;
  // Polls each millisecond until std::time moves on, so start_ falls within about a millisecond of
  // a whole second.
  while (now == before) {
    std::this_thread::sleep_for(kClockPollStep);
    now = std::time(nullptr);
  }
  start_ = std::chrono::steady_clock::now();
  startTimeOfDay_ = LocalSecondsSinceMidnight(now);
}

void DesktopHost::Attach(InputEvents& input, SoundQueue& sound) {
  {
    std::lock_guard lock(attachMutex_);
    input_ = &input;
    sound_ = &sound;
    // A stop asked for before any runtime was attached, such as an early window close, is handed
    // on here.
    if (stopBeforeAttach_) input.stopRequested = true;
  }
  // joinMutex_ keeps a concurrent Detach from joining while the thread is checked and started;
  // joinable() keeps a second Attach from starting another.
  std::lock_guard join(joinMutex_);
  std::lock_guard lock(housekeepingMutex_);
  housekeepingQuit_ = false;
  if (!housekeeping_.joinable()) housekeeping_ = std::thread([this] { HousekeepingLoop(); });
}

void DesktopHost::Detach() {
  {
    std::lock_guard lock(housekeepingMutex_);
    housekeepingQuit_ = true;
  }
  // The thread may be waiting on the condition variable; the notify ends its wait at once instead
  // of at the next period.
  housekeepingWake_.notify_all();
  {
    std::lock_guard join(joinMutex_);
    // The thread is joined before the pointers are cleared, so once Detach returns no Feed can
    // still be running on the sound queue.
    if (housekeeping_.joinable()) housekeeping_.join();
  }
  std::lock_guard lock(attachMutex_);
  input_ = nullptr;
  sound_ = nullptr;
}

void DesktopHost::HousekeepingLoop() {
  auto next = std::chrono::steady_clock::now();
  std::unique_lock lock(housekeepingMutex_);
  while (!housekeepingQuit_) {
    next += kHousekeepingPeriod;
    const auto now = std::chrono::steady_clock::now();
    if (next < now) next = now;  // after a stall, do not run to catch up
    // The predicate returns true only when quit is set, which ends the loop; a timeout returns
    // false and feeds the audio.
    if (housekeepingWake_.wait_until(lock, next, [this] { return housekeepingQuit_; })) break;
    // Released during Feed, so Detach can set the quit flag without waiting for a feed to finish.
    lock.unlock();
    {
      std::lock_guard attach(attachMutex_);
      // Taken under attachMutex_, so Detach cannot clear sound_ in the middle of a feed.
      if (audio_ && sound_) audio_->Feed(*sound_);
    }
    lock.lock();
  }
}

double DesktopHost::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double DesktopHost::ElapsedSeconds() { return Now(); }
double DesktopHost::StartTimeOfDay() { return startTimeOfDay_; }

void DesktopHost::Sleep(double seconds) {
  // Zero, negative or NaN seconds return at once.
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void DesktopHost::Present(const Image& frame) {
  // A screen redrawn with every pixel as it was shows nothing new: the window keeps the
  // texture it has, and a key's latency runs on to the first frame that does change.
  if (frames_.SameAsNewest(frame.width(), frame.height(), frame.pixels().data())) return;
  const std::uint64_t sequence = frames_.Publish(frame.width(), frame.height(), frame.pixels().data());
  std::lock_guard lock(latencyMutex_);
  // Only the first frame published after a waiting key is tagged, and only when no earlier tag is
  // still waiting to be shown; otherwise the key keeps waiting for a later frame.
  if (keyWaitingSince_ && taggedSequence_ == 0) {
    taggedSequence_ = sequence;
    taggedKeyTime_ = *keyWaitingSince_;
    keyWaitingSince_.reset();
  }
}

void DesktopHost::SetDisplayMode(DisplayMode mode) { displayMode_ = mode; }

bool DesktopHost::AskContinueAfterError(int number, const std::string& name) {
  const std::string caption = "Unhandled Error #" + std::to_string(number);
  std::fprintf(stderr, "%s\n%s\nContinue?\n", caption.c_str(), name.c_str());
  const bool yes = panel_.Ask({caption, {name, "Continue?"}, "Y = Yes   N = No"});
  std::fprintf(stderr, "%s\n", yes ? "Yes" : "No");
  return yes;
}

// The panel is titled "Critical Error"; a message that already is such a title (with the
// case number of the failure) stands alone.
void DesktopHost::ShowCriticalError(const std::string& message) {
  const std::string title = "Critical Error";
  PanelContent content{title, {message}, "Enter = OK"};
  // A message beginning with "Critical Error" becomes the caption itself, with no body lines.
  if (message.rfind(title, 0) == 0) content = {message, {}, "Enter = OK"};
  std::fprintf(stderr, "%s\n", content.caption.c_str());
  for (const std::string& line : content.lines) std::fprintf(stderr, "%s\n", line.c_str());
  panel_.Ask(std::move(content));
}

void DesktopHost::ReportError(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void DesktopHost::DeliverKey(const KeyAction& action) {
  // Stop is handled before the attach check, so it also works when no runtime is attached.
  if (action.kind == KeyActionKind::Stop) {
    RequestStop();
    return;
  }
  {
    std::lock_guard lock(attachMutex_);
    if (!input_) return;
    if (action.kind == KeyActionKind::GameKey) {
      input_->KeyPressed(action.code);
    } else if (action.kind == KeyActionKind::PressWithoutCode) {
      // No latency sample: mostly nothing on screen answers such a press (the Alt of
      // Alt+Enter), and its sample would run on to whatever frame came next.
      input_->KeyPressedWithoutCode();
      return;
    } else if (action.kind == KeyActionKind::Pause) {
      input_->pauseRequested = true;
      return;
    } else {
      return;
    }
  }
  std::lock_guard lock(latencyMutex_);
  // Only the earliest key before the next published frame is timed; later presses leave its time
  // unchanged.
  if (!keyWaitingSince_) keyWaitingSince_ = Now();
}

void DesktopHost::RequestStop() {
  {
    std::lock_guard lock(attachMutex_);
    if (input_) {
      input_->stopRequested = true;
    } else {
      stopBeforeAttach_ = true;
    }
  }
  // Answers any open panel "No".
  panel_.Answer(false);
}

void DesktopHost::WindowGone() {
  RequestStop();
  panel_.WindowGone();
}

void DesktopHost::FrameShown(std::uint64_t sequence, double uploadSeconds) {
  std::lock_guard lock(latencyMutex_);
  if (uploadTimes_.size() < kMaxLatencySamples) uploadTimes_.push_back(uploadSeconds);
  // A later sequence also completes the sample, so it ends even when the tagged frame itself is
  // never reported shown.
  if (taggedSequence_ != 0 && sequence >= taggedSequence_) {
    if (latencies_.size() < kMaxLatencySamples) latencies_.push_back(Now() - taggedKeyTime_);
    taggedSequence_ = 0;
  }
}

std::vector<double> DesktopHost::KeyToFrameLatencies() const {
  // Returns a copy made under the lock, so the caller never reads a vector the window thread is
  // appending to.
  std::lock_guard lock(latencyMutex_);
  return latencies_;
}

std::vector<double> DesktopHost::UploadTimes() const {
  std::lock_guard lock(latencyMutex_);
  return uploadTimes_;
}

}  // namespace rt::desktop
