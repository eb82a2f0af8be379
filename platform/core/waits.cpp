// The waits: a fixed delay, the frame-rate grid and the wait for a key. Each sleeps in
// short slices and runs the per-step check after every slice.
#include "platform/core/runtime_private.h"

namespace rt {

void Runtime::DelaySeconds(double seconds) {
  if (errors_.pending == 0) Private::WaitUntil(*this, host_.ElapsedSeconds() + seconds);
  LineEventCheck();
}

void Runtime::LimitFrameRate(int perSecond) {
  // A rate of zero or less sets no limit.
  if (errors_.pending == 0 && perSecond > 0) {
    const double period = 1.0 / perSecond;
    const double now = host_.ElapsedSeconds();
    // The grid starts from now on the first pass, on a new rate, and after a pass that
    // came too late; such a pass goes at once. Otherwise every pass waits for its own
    // grid point, so slow passes catch up and the average rate stays exact.
    if (p_->gridRate != perSecond || now - p_->nextGridPoint > kFrameGridLateness + kTimeEpsilon) {
      p_->gridRate = perSecond;
      p_->nextGridPoint = now;
    }
    Private::WaitUntil(*this, p_->nextGridPoint);
    p_->nextGridPoint += period;
  }
  LineEventCheck();
}

void Runtime::SleepUntilKey(std::optional<double> seconds) {
  if (errors_.pending == 0) {
    // Only presses after this point count: keys already waiting in the queue do not.
    const std::uint64_t pressesBefore = input_.pressCount.load(std::memory_order_acquire);
    const double deadline = host_.ElapsedSeconds() + seconds.value_or(0);
    while (input_.pressCount.load(std::memory_order_acquire) == pressesBefore) {
      double slice = kCheckInterval;
      if (seconds) {
        const double left = deadline - host_.ElapsedSeconds();
        if (left <= kTimeEpsilon) break;
        if (left < slice) slice = left;
      }
      host_.Sleep(slice);
      LineEventCheck();
    }
  }
  LineEventCheck();
}

}  // namespace rt
