// Keeps the window in the display mode against whatever the window manager does: asks for
// the full-screen state each mode needs, follows the changes the window manager makes on
// its own, and gives windowed mode its size once the window manager has published the
// frame it draws round the window. The window system is reached only through
// `DisplayWindow`, so these rules run in tests against a scripted window manager.
#pragma once

#include <optional>
#include <vector>

#include "platform/desktop/display_layout.h"
#include "platform/desktop/full_screen_sync.h"

namespace rt::desktop {

// What the steering asks of the window system (freeglut and the window manager in the
// program). Reads are made anew on every call: a window manager may start or end at any time.
class DisplayWindow {
 public:
  virtual ~DisplayWindow() = default;
  // Which window manager runs: a restarted one is another; 0 for none.
  virtual unsigned long Manager() = 0;
  // The window manager has taken the window in.
  virtual bool Managed() = 0;
  // The window manager's full-screen state of the window, its frame, the work area.
  virtual bool FullScreen() = 0;
  virtual std::optional<FrameExtents> Frame() = 0;
  virtual std::optional<ScreenRect> WorkArea() = 0;
  // The client area's top left on the screen (no size).
  virtual ScreenRect ClientPlace() = 0;
  virtual WindowSize Screen() = 0;
  // The size of the game's frame, which windowed mode shows.
  virtual WindowSize Picture() = 0;
  // An explicit request to the window manager (never a toggle).
  virtual void RequestFullScreen(bool on) = 0;
  virtual void Resize(int width, int height) = 0;
  // Under a window manager this places the frame's top left corner.
  virtual void Move(int x, int y) = 0;
};

// A change of one of the window's properties, as the window watch saw it.
enum class WindowChange { FullScreenState, FrameExtents };

class DisplayModeSteering {
 public:
  // A window manager publishes its frame for the window's new state after the state
  // itself; windowed mode waits this long (window ticks) for it, then takes what is there.
  static constexpr long kFrameWaitTicks = 30;
  // The window manager undoing the program's request this soon after answering it (metacity
  // did so with a window that covered the screen) is asked once more, not followed.
  static constexpr long kBounceTicks = 15;

  explicit DisplayModeSteering(DisplayWindow& window) : window_(window) {}

  struct Outcome {
    bool applied = false;                 // the window shows another mode now: redraw it
    std::optional<DisplayMode> followed;  // the window manager's own change, to be shown
  };
  // Once per window tick, with the mode to show and the window's property changes since the
  // last tick, oldest first.
  Outcome Tick(DisplayMode mode, const std::vector<WindowChange>& changes);
  // The mode changed between ticks (Alt+Enter): acted on at once. Whether it was new.
  bool Apply(DisplayMode mode);

 private:
  void RequestFullScreen();
  void Observe(bool fullScreen, Outcome& outcome);
  bool ReadFullScreen(bool frameChanged, bool frameAfterState);
  void SizeDue();
  void SizeWindow();
  bool ManagerRunning() { return window_.Manager() != 0; }

  DisplayWindow& window_;
  long tick_ = 0;
  std::optional<DisplayMode> applied_;   // none before the first tick
  std::optional<bool> wantFullScreen_;   // a full-screen state still to ask for
  long wantSince_ = 0;
  FullScreenSync sync_;
  std::optional<long> answeredAt_;       // the last request landed (or its window was sized)
  bool askedAgain_ = false;              // the last request was asked once more
  bool seenFullScreen_ = false;          // the state as last read
  bool frameFresh_ = false;              // a frame published since the state last changed
  bool sizeDue_ = false;                 // windowed mode's size is to be set
  long sizeDueSince_ = 0;
  bool sized_ = false;                   // windowed mode sized under a window manager's frame
  std::optional<FrameExtents> sizedFrame_;  // the frame it was sized under
  unsigned long sizedManager_ = 0;          // and the window manager
};

}  // namespace rt::desktop
