// The headless host: virtual time in whole nanoseconds (so sums of short sleeps land
// exactly on the times a test names), the script of scheduled input, captured frames and
// captured sound.
#include "platform/headless/headless_host.h"

#include <cmath>
#include <map>

#include "platform/core/input_events.h"
#include "platform/core/sound.h"
#include "platform/headless/stepped_run.h"

namespace rt {

namespace {

using Nanos = std::int64_t;
constexpr double kNanosPerSecond = 1e9;

Nanos ToNanos(double seconds) { return static_cast<Nanos>(std::llround(seconds * kNanosPerSecond)); }

enum class EventKind { Key, KeyWithoutCode, Stop, Pause };

struct ScheduledEvent {
  EventKind kind;
  std::string code;
};

}  // namespace

struct HeadlessHost::State {
  Options options;
  Image last;
  std::vector<Image> frames;
  std::vector<double> frameTimes;
  std::vector<std::int16_t> sound;
  std::vector<std::int16_t> block;
  DisplayMode mode = DisplayMode::Windowed;
  Nanos now = 0;
  int frameCount = 0;
  std::int64_t blocksPulled = 0;
  InputEvents* input = nullptr;
  SoundQueue* soundQueue = nullptr;
  // Events at equal times stay in the order they were scheduled (multimap inserts at the
  // upper end of equal keys).
  std::multimap<Nanos, ScheduledEvent> script;

  void Schedule(double time, EventKind kind, std::string code = {}) {
    script.emplace(ToNanos(time), ScheduledEvent{kind, std::move(code)});
  }

  void DeliverDue() {
    if (input == nullptr) return;  // nothing attached yet: the script waits
    while (!script.empty() && script.begin()->first <= now) {
      const ScheduledEvent event = std::move(script.begin()->second);
      script.erase(script.begin());
      switch (event.kind) {
        case EventKind::Key: input->KeyPressed(event.code); break;
        case EventKind::KeyWithoutCode: input->KeyPressedWithoutCode(); break;
        case EventKind::Stop: input->stopRequested = true; break;
        case EventKind::Pause: input->pauseRequested = true; break;
      }
    }
  }

  // Pulls every block whose start virtual time has reached, as the desktop's audio
  // stream would have been fed by now.
  void PullSound() {
    if (soundQueue == nullptr) return;
    constexpr std::int64_t kBlock = SoundQueue::kBlockFrames;
    // Block k starts at k * kBlock / kSampleRate seconds; compare in whole numbers.
    while (blocksPulled * kBlock * static_cast<std::int64_t>(kNanosPerSecond) <=
           now * SoundQueue::kSampleRate) {
      block.resize(2 * kBlock);
      soundQueue->Pull(block.data(), kBlock);
      if (options.captureSound) sound.insert(sound.end(), block.begin(), block.end());
      ++blocksPulled;
    }
  }
};

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}
HeadlessHost::HeadlessHost(Options options) : state_(new State{}) { state_->options = options; }
HeadlessHost::~HeadlessHost() { delete state_; }

void HeadlessHost::PressKeyAt(double time, const std::string& code) {
  state_->Schedule(time, EventKind::Key, code);
}
void HeadlessHost::TypeTextAt(double time, const std::string& text, double interval) {
  for (std::size_t i = 0; i < text.size(); ++i)
    PressKeyAt(time + interval * static_cast<double>(i), std::string(1, text[i]));
}
void HeadlessHost::PressKeyWithoutCodeAt(double time) {
  state_->Schedule(time, EventKind::KeyWithoutCode);
}
void HeadlessHost::RequestStopAt(double time) { state_->Schedule(time, EventKind::Stop); }
void HeadlessHost::RequestPauseAt(double time) { state_->Schedule(time, EventKind::Pause); }

double HeadlessHost::Now() const { return static_cast<double>(state_->now) / kNanosPerSecond; }
int HeadlessHost::FrameCount() const { return state_->frameCount; }
const Image& HeadlessHost::LastFrame() const { return state_->last; }
const std::vector<Image>& HeadlessHost::Frames() const { return state_->frames; }
const std::vector<double>& HeadlessHost::FrameTimes() const { return state_->frameTimes; }
const std::vector<std::int16_t>& HeadlessHost::CapturedSound() const { return state_->sound; }
DisplayMode HeadlessHost::displayMode() const { return state_->mode; }

void HeadlessHost::Attach(InputEvents& input, SoundQueue& sound) {
  state_->input = &input;
  state_->soundQueue = &sound;
}

double HeadlessHost::ElapsedSeconds() { return Now(); }
double HeadlessHost::StartTimeOfDay() { return state_->options.startTimeOfDay; }

void HeadlessHost::Sleep(double seconds) {
  if (onSleep) onSleep(Now());
  if (stepper_ != nullptr) stepper_->AtSleep(Now());
  state_->DeliverDue();  // whatever the test scheduled for the time it parked at
  if (seconds > 0) state_->now += ToNanos(seconds);
  state_->DeliverDue();
  state_->PullSound();
}

void HeadlessHost::Present(const Image& frame) {
  State& s = *state_;
  s.frameTimes.push_back(Now());
  ++s.frameCount;
  if (!s.options.captureFrames) return;
  // A copy into the last frame reuses its buffer: a frame is 3.6 MB and a game presents
  // thousands.
  s.last = frame;
  if (s.options.keepAllFrames) s.frames.push_back(frame);
}

void HeadlessHost::SetDisplayMode(DisplayMode mode) { state_->mode = mode; }

bool HeadlessHost::AskContinueAfterError(int number, const std::string& name) {
  panels.push_back("Unhandled Error #" + std::to_string(number) + "\n" + name + "\nContinue?");
  return continueAfterError;
}

void HeadlessHost::ShowCriticalError(const std::string& message) { panels.push_back(message); }

void HeadlessHost::ReportError(const std::string& line) { errorReports.push_back(line); }

}  // namespace rt
