// Step-by-step driving of a run on the headless host: the game runs on a worker thread
// and parks at the start of a Sleep whenever the test's current request is met; test and
// game take strict turns, so a run is as deterministic as one on a single thread.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/headless/headless_host.h"

namespace rt {

// Declare it after the Runtime and the Game its body uses: its destructor ends a run that
// is still going (the parked Sleep throws out of the game) before they are destroyed.
//
//   rt::HeadlessHost host;
//   rt::Runtime runtime(host);
//   game::Game g{runtime, {}};
//   rt::SteppedRun run(host, [&] { game::RunGame(g); });  // parks in its first Sleep
//   ASSERT_TRUE(run.RunUntil([&] { return g.s.playerCount == 2; }));
//   host.PressKeyAt(host.Now(), "3");                     // delivered by the parked Sleep
//   run.AdvanceBy(0.5);
//   EXPECT_EQ(host.LastFrame().row(330)[544], 0xFFFCFCFCu);
//
// Conditions are tested on the game thread at the start of every Sleep, while the test
// thread waits; they may read any game or runtime state. An exception that escapes the
// body (other than the end of the run) is rethrown on the test thread by the call that
// sees the run end.
class SteppedRun {
 public:
  SteppedRun(HeadlessHost& host, std::function<void()> body);
  ~SteppedRun();
  SteppedRun(const SteppedRun&) = delete;
  SteppedRun& operator=(const SteppedRun&) = delete;

  // Lets the game run until it sleeps at virtual time `time` or later (at once when it is
  // already parked there). False when the body ended first.
  bool AdvanceTo(double time);
  bool AdvanceBy(double seconds);
  // Lets the game run to the start of its next Sleep. False when the body ended first.
  bool NextSleep();
  // Lets the game run until `condition` holds at the start of a Sleep (or now). False
  // when `maxSeconds` of virtual time passed first, or the body ended with the condition
  // still false.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 600);
  // Lets the body run to its end. False when it is still going after `maxSeconds`.
  bool RunToEnd(double maxSeconds = 3600);
  bool Finished() const { return finished_; }

 private:
  struct Abandoned {};
  friend class HeadlessHost;

  // Game thread, at the start of every Sleep: parks when the test's request is met.
  void AtSleep(double now);
  // Test thread: hands the turn to the game and waits until it parks or ends.
  void Resume();
  bool Park(double parkAt, double limit, const std::function<bool()>* condition, bool nextSleep);

  HeadlessHost& host_;
  std::function<void()> body_;
  std::mutex mutex_;
  std::condition_variable turnChanged_;
  bool gameTurn_ = true;
  bool finished_ = false;
  bool abandon_ = false;
  std::exception_ptr error_;

  // The request the game parks on (only the game thread reads these while it runs).
  double parkAt_ = 0;
  double limit_ = 0;
  const std::function<bool()>* condition_ = nullptr;
  bool parkAtNextSleep_ = false;
  bool conditionMet_ = false;

  std::thread::id gameThread_;
  std::thread worker_;
};

}  // namespace rt
