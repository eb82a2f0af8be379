// Full screen under a window manager: the answer to the program's own request against the
// window manager's own change, which the display mode follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/full_screen_sync.h"

namespace rt::desktop {
namespace {

using Seen = FullScreenSync::Seen;
// The ticks a request is given to land: a read within that time that still shows the old state is
// not taken as the window manager's change.
constexpr long kLand = FullScreenSync::kLandTicks;

// One event at a tick: a request sent, or the window's state read.
struct Event {
  // Requests are fed to Requested and reads to Observed, in list order, so each case is a timeline
  // of one window.
  enum Kind { Request, Read } kind;
  bool fullScreen;
  long tick;
  // Only reads are checked against this; requests leave it at Nothing and it is never compared.
  Seen expected = Seen::Nothing;  // for reads
};

// Each case's name goes into the failure message, so a failing read points to its case, state and
// tick.
TEST(DesktopFullScreenSync, RequestsAndTheWindowManagersOwnChangesAreToldApart) {
  struct Case {
    std::string name;
    std::vector<Event> events;
  };
  const std::vector<Case> cases = {
      {"a request lands",
       {{Event::Request, true, 10}, {Event::Read, true, 14, Seen::Landed}}},
      {"the old state read before the request lands is no change",
       {{Event::Request, true, 10},
        {Event::Read, false, 11, Seen::Nothing},
        {Event::Read, true, 15, Seen::Landed}}},
      {"the window manager takes full screen away",
       {{Event::Request, true, 10},
        {Event::Read, true, 12, Seen::Landed},
        {Event::Read, false, 500, Seen::ManagerChanged},
        {Event::Read, false, 501, Seen::Nothing}}},
      {"and gives it back",
       {{Event::Request, true, 10},
        {Event::Read, true, 12, Seen::Landed},
        {Event::Read, false, 500, Seen::ManagerChanged},
        {Event::Read, true, 600, Seen::ManagerChanged}}},
      {"taken away at once after it landed",
       {{Event::Request, true, 10},
        {Event::Read, true, 11, Seen::Landed},
        {Event::Read, false, 12, Seen::ManagerChanged}}},
      {"a request refused counts once it has had its time",
       {{Event::Request, true, 10},
        {Event::Read, false, 10 + kLand - 1, Seen::Nothing},
        {Event::Read, false, 10 + kLand, Seen::ManagerChanged}}},
      {"a request that lands late after all",
       {{Event::Request, true, 10},
        {Event::Read, false, 10 + kLand, Seen::ManagerChanged},
        {Event::Read, true, 20 + kLand, Seen::ManagerChanged}}},
      {"leaving full screen on request",
       {{Event::Request, true, 10},
        {Event::Read, true, 12, Seen::Landed},
        {Event::Request, false, 100},
        {Event::Read, true, 101, Seen::Nothing},
        {Event::Read, false, 103, Seen::Landed}}},
      {"asking again for the state the window has",
       {{Event::Request, true, 10},
        {Event::Read, true, 12, Seen::Landed},
        {Event::Request, true, 100},
        {Event::Read, true, 100 + kLand, Seen::Landed}}},
      {"other properties of a new window change before any request",
       {{Event::Read, false, 3, Seen::Nothing}, {Event::Read, false, 4, Seen::Nothing}}},
      {"a window manager that makes a new window full screen itself",
       {{Event::Read, true, 3, Seen::ManagerChanged}}},
  };
  for (const auto& c : cases) {
    // A fresh FullScreenSync per case, so no pending request or known state carries over from one
    // case to the next.
    FullScreenSync sync;
    for (const Event& e : c.events) {
      if (e.kind == Event::Request) {
        sync.Requested(e.fullScreen, e.tick);
      } else {
        // Example: a request for full screen at 10 read as not full screen at 10 + kLand - 1 gives
        // Nothing, but at 10 + kLand the time is up and it gives ManagerChanged.
        EXPECT_EQ(sync.Observed(e.fullScreen, e.tick), e.expected)
            << c.name << ": read " << e.fullScreen << " at " << e.tick;
      }
    }
  }
}

// Overdue tells the caller when to read the window's state again for a request that has had no
// answer.
TEST(DesktopFullScreenSync, AnUnansweredRequestIsReadAgainWhenItsTimeIsUp) {
  FullScreenSync sync;
  // With no request sent, nothing is overdue however late the tick.
  EXPECT_FALSE(sync.Overdue(1000));
  sync.Requested(false, 10);
  EXPECT_FALSE(sync.Overdue(10 + kLand - 1));
  // The request becomes overdue at exactly tick + kLand, the same point at which a refused request
  // counts as the window manager's change.
  EXPECT_TRUE(sync.Overdue(10 + kLand));
  // Reading the requested state answers the request, so it is no longer overdue afterwards.
  EXPECT_EQ(sync.Observed(false, 10 + kLand), Seen::Landed);
  EXPECT_FALSE(sync.Overdue(20 + kLand));
}

}  // namespace
}  // namespace rt::desktop
