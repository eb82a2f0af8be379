// The program's own connection to the X server, beside freeglut's: it sees every key
// press in the server's order (Pause, Break and the other keys freeglut never reports
// among them), and notices a window destroyed from outside or a lost connection, which
// Xlib would otherwise answer with exit(1).
#pragma once

#include <memory>
#include <vector>

#include "platform/desktop/key_order.h"

namespace rt::desktop {

// The process's X error handlers (x_error_handlers.h) report to the one watch that exists
// at the time (a second watch at once is a programming error). The window's loss is the
// watch's own state, so a new watch starts with a window that is there.
class WindowWatch {
 public:
  // Window thread, with the window's GL context current: watches that context's window.
  // Without a second connection to the server only the loss of the window is noticed.
  WindowWatch();
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Window thread: every key press seen since the last call, in the X server's order.
  std::vector<WatchedKey> TakeKeys();
  // Window thread: a round trip to the server, after which TakeKeys has every key press
  // freeglut has reported so far.
  void CatchUp();
  // Window thread: the atoms of the window's properties that changed since the last call
  // (read along with the keys, so after TakeKeys), oldest first.
  std::vector<unsigned long> TakeChangedProperties();
  // The window was destroyed, or an X connection failed: the window cannot be shown again.
  bool WindowLost() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace rt::desktop
