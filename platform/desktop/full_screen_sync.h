// Keeps the display mode and the window manager's full-screen state of the window in step:
// tells the answer to the program's own request from a change the window manager made on
// its own (its Alt+F11, wmctrl, a restart), which the display mode then follows.
#pragma once

namespace rt::desktop {

class FullScreenSync {
 public:
  // A request has this long (in window ticks) to land before the window's state counts as
  // the window manager's own decision: a window manager that refuses, or a change made
  // while the request was on its way.
  static constexpr long kLandTicks = 120;

  enum class Seen {
    Nothing,        // no news: the state is the one asked for, or the request is on its way
    Landed,         // the window now has the state last asked for
    ManagerChanged  // the window manager changed it on its own: the mode follows `fullScreen`
  };

  // A request for this state was sent at `tick`.
  void Requested(bool fullScreen, long tick) {
    wanted_ = fullScreen;
    pending_ = true;
    sentAt_ = tick;
  }

  // The window's state as read at `tick`.
  Seen Observed(bool fullScreen, long tick) {
    if (pending_) {
      if (fullScreen == wanted_) {
        pending_ = false;
        return Seen::Landed;
      }
      if (tick - sentAt_ < kLandTicks) return Seen::Nothing;
      pending_ = false;
    }
    if (fullScreen == wanted_) return Seen::Nothing;
    wanted_ = fullScreen;
    return Seen::ManagerChanged;
  }

  // A request has had its time to land and no change was seen: read the state again.
  bool Overdue(long tick) const { return pending_ && tick - sentAt_ >= kLandTicks; }

 private:
  bool wanted_ = false;  // a new window is not full screen
  bool pending_ = false;
  long sentAt_ = 0;
};

}  // namespace rt::desktop
