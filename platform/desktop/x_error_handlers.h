// Xlib's error handlers belong to the process, not to a connection: this file owns them.
// Errors about the game's window end the game as closing it does, a lost connection ends
// it without Xlib's exit(1), harmless errors are written once each, and reads of another
// client's window that may be gone are trapped where they are made.
#pragma once

#include <atomic>

#include "platform/desktop/x_errors.h"

struct _XDisplay;

namespace rt::desktop {

// The window the handlers report to, and what they found.
struct XErrorTarget {
  GameWindowIds ids;
  std::atomic<bool> lost{false};  // the window was destroyed, or a connection failed
};

// Window thread: installs the process's handlers (the first call) and reports to `target`
// from now on; nullptr reports to none. One target at a time.
void ReportXErrorsTo(XErrorTarget* target);
// A lost connection on `display` leaves the process running (Xlib's exit handler returns),
// and every later call on it does nothing.
void StayAfterIOError(_XDisplay* display);

// Errors on `display` while the trap lives are caught, not reported: for reads of a window
// that another client may have destroyed. Window thread only; earlier errors on the
// connection still go to the handlers.
class XErrorTrap {
 public:
  explicit XErrorTrap(_XDisplay* display);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
  // Whether an error came since the trap was set (waits for the server's answers).
  bool Caught();

  // The handler's side: takes an error on `display` when the trap is for it.
  bool Catch(_XDisplay* display);
  XErrorTrap* Outer() const { return outer_; }

 private:
  _XDisplay* display_;
  XErrorTrap* outer_;
  bool caught_ = false;
};

}  // namespace rt::desktop
