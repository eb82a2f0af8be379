// The Runtime object itself and the per-step check that every operation and every wait
// ends with: automatic presentation, pause, stop and the hand-over of a pending error.
#include <atomic>

#include "platform/core/runtime_private.h"

namespace rt {

Runtime::Runtime(Host& host) : host_(host), p_(std::make_unique<Private>()) {
  host_.Attach(input_, sound_);
  // Automatic presentation is on from the start, until the first explicit presentation.
  p_->nextAutoPresent = Private::NextAutoPoint(host_.ElapsedSeconds());
}

Runtime::~Runtime() = default;

void Runtime::LineEventCheck() {
  // PlotPixel and friends run this thousands of times a frame: the common case is a few
  // flag reads and no call into the host at all.
  if (p_->autoPresent) Private::PresentIfDue(*this);
  if (input_.pauseRequested.load(std::memory_order_relaxed)) Private::WaitWhilePaused(*this);
  if (input_.stopRequested.load(std::memory_order_relaxed)) throw ProgramEnded{};
  if (errors_.pending != 0) {
    const int number = errors_.pending;
    host_.ReportError(ErrorReport(number, errors_));
    errors_.pending = 0;
    errors_.pendingFromFailedLoad = false;
    errors_.pendingFromHandleZero = false;
    errors_.handedOver = true;
    throw ErrorRaised{number};
  }
}

void Runtime::SetFullScreen() {
  if (errors_.pending == 0) host_.SetDisplayMode(DisplayMode::Stretched);
  LineEventCheck();
}

void Runtime::Private::WaitWhilePaused(Runtime& r) {
  while (r.input_.pauseRequested.load()) {
    if (r.input_.stopRequested.load()) return;  // closing the window works while paused
    r.host_.Sleep(kCheckInterval);
    // The housekeeping beat goes on during a pause, so the picture stays up to date.
    if (r.p_->autoPresent) PresentIfDue(r);
  }
}

void Runtime::Private::WaitUntil(Runtime& r, double until) {
  for (;;) {
    const double left = until - r.host_.ElapsedSeconds();
    if (left <= kTimeEpsilon) return;
    r.host_.Sleep(left < kCheckInterval ? left : kCheckInterval);
    r.LineEventCheck();
  }
}

}  // namespace rt
