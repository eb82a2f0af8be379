// The key queue and the operations on it: 15 keys at most, lost beyond, order kept across
// threads; ReadKey, ClearKeyBuffers, and SleepUntilKey counting only new presses.
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

#include "runtime_fixture.h"

namespace rt::testing {
namespace {

TEST(KeyQueue, HoldsFifteenKeysAndLosesTheSixteenth) {
  KeyQueue queue;
  for (int i = 0; i < KeyQueue::kMaxWaiting; ++i)
    EXPECT_TRUE(queue.Push(std::string(1, static_cast<char>('a' + i)))) << i;
  EXPECT_EQ(queue.Waiting(), 15);
  EXPECT_FALSE(queue.Push("z"));
  EXPECT_EQ(queue.Waiting(), 15);
  EXPECT_EQ(queue.Pop(), "a");
  EXPECT_TRUE(queue.Push(kKeyUp));  // one slot free again, across the ring's wrap
  std::string order;
  for (std::string key; !(key = queue.Pop()).empty();) order += key;
  EXPECT_EQ(order, "bcdefghijklmno" + kKeyUp);
  EXPECT_EQ(queue.Pop(), "");
  EXPECT_EQ(queue.Waiting(), 0);
}

TEST(KeyQueue, ClearEmptiesItAndItFillsAgain) {
  KeyQueue queue;
  for (int i = 0; i < 10; ++i) queue.Push("k");
  queue.Clear();
  EXPECT_EQ(queue.Waiting(), 0);
  EXPECT_EQ(queue.Pop(), "");
  for (int i = 0; i < 20; ++i) queue.Push(std::to_string(i % 10));
  EXPECT_EQ(queue.Waiting(), 15);
  EXPECT_EQ(queue.Pop(), "0");
}

TEST(KeyQueue, KeysPushedFromAnotherThreadArriveWholeAndInOrder) {
  KeyQueue queue;
  constexpr int kKeys = 20000;
  std::thread producer([&] {
    for (int i = 0; i < kKeys; ++i) {
      const std::string code = ExtendedKey(static_cast<unsigned char>(i % 251));
      while (!queue.Push(code)) std::this_thread::yield();
    }
  });
  int received = 0;
  while (received < kKeys) {
    const std::string code = queue.Pop();
    if (code.empty()) {
      std::this_thread::yield();
      continue;
    }
    ASSERT_EQ(code, ExtendedKey(static_cast<unsigned char>(received % 251))) << received;
    ++received;
  }
  producer.join();
}

// Spins, then yields: quick to see the other thread's step, and no burden on a busy machine.
template <typename Done>
void SpinUntil(Done done) {
  constexpr int kSpinsBeforeYield = 1000;
  for (int spins = 0; !done(); ++spins) {
    if (spins > kSpinsBeforeYield) std::this_thread::yield();
  }
}

// The catch screen clears the queue as soon as the wait for a key ends: the key that ended
// the wait must be in the queue by then, or it survives the clear and steers a ship. A
// waiter clears when the count moves, then waits for the press to finish and looks again.
TEST(InputEvents, APressIsQueuedBeforeItCounts) {
  InputEvents input;
  constexpr int kPresses = 200000;
  std::atomic<int> pressesDone{0};
  std::atomic<int> pressesChecked{0};
  int survivors = 0;
  std::thread waiter([&] {
    for (int i = 1; i <= kPresses; ++i) {
      const auto press = static_cast<std::uint64_t>(i);
      SpinUntil([&] { return input.pressCount.load(std::memory_order_acquire) >= press; });
      input.keys.Clear();
      SpinUntil([&] { return pressesDone.load() >= i; });
      if (input.keys.Waiting() != 0) ++survivors;
      input.keys.Clear();
      pressesChecked = i;
    }
  });
  for (int i = 1; i <= kPresses; ++i) {
    input.KeyPressed(kKeyLeft);
    pressesDone = i;
    SpinUntil([&] { return pressesChecked.load() >= i; });
  }
  waiter.join();
  EXPECT_EQ(survivors, 0) << "of " << kPresses << " presses";
}

using KeysTest = RuntimeTest;

TEST_F(KeysTest, ReadKeyTakesOneCodeAtATimeAndNeverWaits) {
  host.PressKeyAt(0, "a");
  host.PressKeyAt(0, kKeyLeft);
  host.PressKeyAt(0, kKeyEnter);
  host.Sleep(0.001);
  EXPECT_EQ(rt().ReadKey(), "a");
  EXPECT_EQ(rt().ReadKey(), std::string("\0K", 2));
  EXPECT_EQ(rt().ReadKey(), "\r");
  EXPECT_EQ(rt().ReadKey(), "");
  EXPECT_EQ(host.Now(), 0.001);
}

TEST_F(KeysTest, ClearKeyBuffersDropsEveryWaitingKey) {
  host.TypeTextAt(0, "hello", 0);
  host.Sleep(0.001);
  rt().ClearKeyBuffers();
  EXPECT_EQ(rt().ReadKey(), "");
}

TEST_F(KeysTest, SleepUntilKeyEndsOnlyOnANewPressAndLeavesTheQueue) {
  struct Case {
    const char* name;
    std::optional<double> limit;
    std::function<void(HeadlessHost&)> script;  // times relative to the call at 1.0
    double endsAt;
    int waiting;  // keys in the queue afterwards
  };
  const Case cases[] = {
      {"queued keys do not end it; a new key does",
       {}, [](HeadlessHost& h) { h.PressKeyAt(2.5, "b"); }, 2.5, 2},
      {"a key without a code ends it (Shift alone, ø)",
       {}, [](HeadlessHost& h) { h.PressKeyWithoutCodeAt(1.75); }, 1.75, 1},
      {"an extended key ends it",
       {}, [](HeadlessHost& h) { h.PressKeyAt(1.2, kKeyDown); }, 1.2, 2},
      {"the limit ends it without a key", 4.0, [](HeadlessHost&) {}, 5.0, 1},
      {"a key before the limit ends it", 4.0,
       [](HeadlessHost& h) { h.PressKeyAt(3.0, "c"); }, 3.0, 2},
      {"the key that ends a pause does not end it",
       {}, [](HeadlessHost& h) {
         h.RequestPauseAt(1.5);
         h.PressKeyAt(2.0, "p");
         h.PressKeyAt(3.0, "q");
       }, 3.0, 2},
      {"a key without a code during a pause neither ends it nor the pause",
       {}, [](HeadlessHost& h) {
         h.RequestPauseAt(1.5);
         h.PressKeyWithoutCodeAt(1.75);
         h.PressKeyAt(2.0, "p");
         h.PressKeyWithoutCodeAt(2.5);
       }, 2.5, 1},
  };
  for (const Case& c : cases) {
    HeadlessHost caseHost;
    Runtime runtime(caseHost);
    caseHost.PressKeyAt(0.5, "a");  // waiting before the call
    caseHost.Sleep(1.0);
    c.script(caseHost);
    runtime.SleepUntilKey(c.limit);
    EXPECT_NEAR(caseHost.Now(), c.endsAt, 1e-9) << c.name;
    EXPECT_EQ(runtime.input().keys.Waiting(), c.waiting) << c.name;
    EXPECT_EQ(runtime.ReadKey(), "a") << c.name;
  }
}

}  // namespace
}  // namespace rt::testing
