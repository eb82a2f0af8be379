// The desktop host without a window: keys (with or without a code), Pause and stop into
// the runtime's input, and Detach from the game thread's teardown and the end of the
// program at once.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/input_events.h"
#include "platform/core/sound.h"
#include "platform/desktop/desktop_host.h"

namespace rt::desktop {
namespace {

const KeyAction kPause{KeyActionKind::Pause, {}};
const KeyAction kStop{KeyActionKind::Stop, {}};
const KeyAction kNoCode{KeyActionKind::PressWithoutCode, {}};

TEST(DesktopHost, PauseHoldsUntilTheNextKeyWhichIsDiscarded) {
  DesktopHost host(nullptr);
  InputEvents input;
  SoundQueue sound;
  host.Attach(input, sound);
  host.DeliverKey(kPause);
  EXPECT_TRUE(input.pauseRequested);
  host.DeliverKey(kNoCode);  // Shift or ø during the pause: neither ends it nor counts
  EXPECT_TRUE(input.pauseRequested);
  host.DeliverKey(GameKey("x"));
  EXPECT_FALSE(input.pauseRequested);
  EXPECT_EQ(input.keys.Waiting(), 0);
  EXPECT_EQ(input.pressCount, 0u);
  host.DeliverKey(kNoCode);
  EXPECT_EQ(input.pressCount, 1u);
  EXPECT_EQ(input.keys.Waiting(), 0);
  host.DeliverKey(GameKey("y"));
  EXPECT_EQ(input.keys.Pop(), "y");
  EXPECT_FALSE(input.stopRequested);
  host.DeliverKey(kStop);
  EXPECT_TRUE(input.stopRequested);
  host.Detach();
}

// main's 2-second grace path and the game thread's teardown may both detach.
TEST(DesktopHost, DetachTwiceFromTwoThreads) {
  for (int i = 0; i < 200; ++i) {
    DesktopHost host(nullptr);
    InputEvents input;
    SoundQueue sound;
    host.Attach(input, sound);
    std::thread other([&] { host.Detach(); });
    host.Detach();
    other.join();
    host.Detach();
    host.DeliverKey(GameKey("a"));
    host.DeliverKey(kPause);
    ASSERT_EQ(input.keys.Waiting(), 0);
    ASSERT_FALSE(input.pauseRequested);
  }
}

}  // namespace
}  // namespace rt::desktop
