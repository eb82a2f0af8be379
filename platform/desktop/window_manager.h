// The game window as the window manager sees it (EWMH): whether one runs and manages the
// window, explicit requests for full screen on or off, the window's real full-screen state,
// its frame and the desktop's work area. Without a window manager every answer is "unknown".
#pragma once

#include <optional>

#include "platform/desktop/display_layout.h"
#include "platform/desktop/display_mode_steering.h"

struct _XDisplay;

namespace rt::desktop {

class WindowManager {
 public:
  // Window thread, on the connection and window of the GL context current now (freeglut's):
  // nothing when there is none.
  static std::optional<WindowManager> ForCurrentContext();
  WindowManager(_XDisplay* display, unsigned long window);

  // What a change of the window's property with this atom, as the window watch reports
  // it, means to the display modes; nothing for the properties that do not matter.
  std::optional<WindowChange> Classify(unsigned long atom) const;

  // The supporting window of the window manager that runs: the root window names it, and
  // it is alive and names itself. A restarted window manager makes a new one; 0 when none
  // runs. Read anew on every call, so one started or ended meanwhile is seen.
  unsigned long Supporting();
  // The window manager has taken the window in (it has set WM_STATE on it).
  bool Manages();
  // Asks for full screen on or off: an explicit add or remove, never a toggle.
  void RequestFullScreen(bool on);
  bool FullScreen();
  std::optional<FrameExtents> Frame();
  // The work area of the current desktop.
  std::optional<ScreenRect> WorkArea();
  // The client area's top left in screen coordinates (no size).
  ScreenRect ClientPlace();

 private:
  _XDisplay* display_;
  unsigned long window_;
  unsigned long root_;
  unsigned long supportingCheck_, state_, stateFullScreen_, frameExtents_, workArea_,
      currentDesktop_, wmState_;
};

}  // namespace rt::desktop
