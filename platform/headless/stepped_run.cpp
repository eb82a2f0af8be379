// The worker thread of a SteppedRun and the turn-taking between it and the test.
#include "platform/headless/stepped_run.h"

#include <limits>
#include <utility>

namespace rt {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
// Virtual times closer than this count as reached.
constexpr double kTimeSlack = 1e-9;
}  // namespace

SteppedRun::SteppedRun(HeadlessHost& host, std::function<void()> body)
    : host_(host), body_(std::move(body)) {
  host_.stepper_ = this;
  parkAt_ = 0;  // the first Sleep parks
  limit_ = kNever;
  worker_ = std::thread([this] {
    gameThread_ = std::this_thread::get_id();  // before the body's first Sleep
    try {
      body_();
    } catch (const Abandoned&) {
    } catch (...) {
      error_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    gameTurn_ = false;
    turnChanged_.notify_all();
  });
  std::unique_lock lock(mutex_);
  turnChanged_.wait(lock, [this] { return !gameTurn_; });
  lock.unlock();
  if (error_) {
    // The body failed before its first Sleep: no destructor will run to join the worker.
    worker_.join();
    host_.stepper_ = nullptr;
    std::rethrow_exception(std::exchange(error_, nullptr));
  }
}

SteppedRun::~SteppedRun() {
  {
    std::unique_lock lock(mutex_);
    if (!finished_) {
      abandon_ = true;
      gameTurn_ = true;
      turnChanged_.notify_all();
      turnChanged_.wait(lock, [this] { return finished_; });
    }
  }
  if (worker_.joinable()) worker_.join();
  host_.stepper_ = nullptr;
}

void SteppedRun::AtSleep(double now) {
  // The test itself may let time pass while the game is parked: only the game parks.
  if (std::this_thread::get_id() != gameThread_) return;
  if (abandon_) throw Abandoned{};
  bool park = parkAtNextSleep_ || now + kTimeSlack >= parkAt_ || now + kTimeSlack >= limit_;
  if (!park && condition_ != nullptr && (*condition_)()) {
    conditionMet_ = true;
    park = true;
  }
  if (!park) return;
  std::unique_lock lock(mutex_);
  gameTurn_ = false;
  turnChanged_.notify_all();
  turnChanged_.wait(lock, [this] { return gameTurn_; });
  if (abandon_) throw Abandoned{};
}

void SteppedRun::Resume() {
  std::unique_lock lock(mutex_);
  gameTurn_ = true;
  turnChanged_.notify_all();
  turnChanged_.wait(lock, [this] { return !gameTurn_; });
  lock.unlock();
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

bool SteppedRun::Park(double parkAt, double limit, const std::function<bool()>* condition,
                      bool nextSleep) {
  parkAt_ = parkAt;
  limit_ = limit;
  condition_ = condition;
  parkAtNextSleep_ = nextSleep;
  conditionMet_ = false;
  Resume();
  condition_ = nullptr;
  parkAtNextSleep_ = false;
  return !finished_;
}

bool SteppedRun::AdvanceTo(double time) {
  if (finished_) return false;
  if (host_.Now() + kTimeSlack >= time) return true;
  return Park(time, kNever, nullptr, false);
}

bool SteppedRun::AdvanceBy(double seconds) { return AdvanceTo(host_.Now() + seconds); }

bool SteppedRun::NextSleep() {
  if (finished_) return false;
  return Park(kNever, kNever, nullptr, true);
}

bool SteppedRun::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  if (condition()) return true;
  if (finished_) return false;
  Park(kNever, host_.Now() + maxSeconds, &condition, false);
  if (finished_) return condition();
  return conditionMet_;
}

bool SteppedRun::RunToEnd(double maxSeconds) {
  if (!finished_) Park(kNever, host_.Now() + maxSeconds, nullptr, false);
  return finished_;
}

}  // namespace rt
