// Placeholder until the runtime-core work lands.
#include "platform/headless/headless_host.h"

namespace rt {

struct HeadlessHost::State {
  Options options;
  Image last;
  std::vector<Image> frames;
  std::vector<std::int16_t> sound;
  DisplayMode mode = DisplayMode::Windowed;
  double now = 0;
  int frameCount = 0;
};

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}
HeadlessHost::HeadlessHost(Options options) : state_(new State{}) { state_->options = options; }
HeadlessHost::~HeadlessHost() { delete state_; }
void HeadlessHost::PressKeyAt(double, const std::string&) {}
void HeadlessHost::PressModifierAt(double) {}
void HeadlessHost::RequestStopAt(double) {}
void HeadlessHost::RequestPauseAt(double) {}
double HeadlessHost::Now() const { return state_->now; }
int HeadlessHost::FrameCount() const { return state_->frameCount; }
const Image& HeadlessHost::LastFrame() const { return state_->last; }
const std::vector<Image>& HeadlessHost::Frames() const { return state_->frames; }
const std::vector<std::int16_t>& HeadlessHost::CapturedSound() const { return state_->sound; }
DisplayMode HeadlessHost::displayMode() const { return state_->mode; }
void HeadlessHost::Attach(InputEvents&, SoundQueue&) {}
double HeadlessHost::ElapsedSeconds() { return state_->now; }
double HeadlessHost::StartTimeOfDay() { return state_->options.startTimeOfDay; }
void HeadlessHost::Sleep(double seconds) { state_->now += seconds; }
void HeadlessHost::Present(const Image& frame) {
  state_->last = frame;
  ++state_->frameCount;
}
void HeadlessHost::SetDisplayMode(DisplayMode mode) { state_->mode = mode; }
bool HeadlessHost::AskContinueAfterError(int, const std::string&) { return continueAfterError; }
void HeadlessHost::ShowCriticalError(const std::string& message) { panels.push_back(message); }

}  // namespace rt
