// Placeholder until the runtime-core work lands: construction, errors and the per-step
// check, keys, clock, waits, presentation and the end prompt.
#include "platform/host.h"
#include "platform/runtime.h"

namespace rt {

struct Runtime::Private {};

Runtime::Runtime(Host& host) : host_(host), p_(std::make_unique<Private>()) {
  host_.Attach(input_, sound_);
}
Runtime::~Runtime() = default;

std::string ErrorName(int) { return {}; }
void Runtime::RaiseError(int number) {
  if (errors_.pending == 0) errors_.pending = number;
}
int Runtime::PendingError() const { return errors_.pending; }
void Runtime::LineEventCheck() {}
void Runtime::MarkErrorHandlerRunning() { errors_.handlerRunning = true; }
void Runtime::SetFullScreen() {}
std::string Runtime::ReadKey() { return input_.keys.Pop(); }
void Runtime::ClearKeyBuffers() {}
void Runtime::SleepUntilKey(std::optional<double>) {}
double Runtime::ReadTimer(std::optional<double>) { return 0; }
void Runtime::DelaySeconds(double) {}
void Runtime::LimitFrameRate(int) {}
void Runtime::SeedRandom(double) {}
float Runtime::NextRandom() { return 0; }
void Runtime::PresentFrame() {}
void Runtime::EnableAutoPresent() {}
bool Runtime::AutoPresentOn() const { return false; }
void Runtime::EndProgram() { throw ProgramEnded{}; }
std::string Runtime::InputLine() { return {}; }

bool KeyQueue::Push(const std::string&) { return false; }
std::string KeyQueue::Pop() { return {}; }
void KeyQueue::Clear() {}
int KeyQueue::Waiting() const { return 0; }

}  // namespace rt
