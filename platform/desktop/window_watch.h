// The program's own connection to the X server, beside freeglut's: it sees Pause and
// Break, which freeglut never reports, and notices a window destroyed from outside or a
// lost connection, which Xlib would otherwise answer with exit(1) from the window thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/desktop/key_mapping.h"

namespace rt::desktop {

class WindowWatch {
 public:
  // Window thread, with the window's GL context current: watches that context's window
  // and installs the process's X error handlers. Without a second connection to the server
  // only the loss of the window is noticed.
  WindowWatch();
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Window thread: the Pause and Stop presses seen since the last call, in order.
  std::vector<KeyAction> TakeKeys();
  // Window thread: the atoms of the window's properties that changed since the last call
  // (read along with the keys, so after TakeKeys), oldest first.
  std::vector<unsigned long> TakeChangedProperties();
  // The window was destroyed, or an X connection failed: the window cannot be shown again.
  bool WindowLost();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace rt::desktop
