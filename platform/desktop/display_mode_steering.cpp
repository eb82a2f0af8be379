// The display-mode rules against the window manager. The order inside a tick matters: the
// property changes first (they say whether the frame is published), then the mode asked
// for, the requests still waiting, what the window's state says, and the windowed size.
#include "platform/desktop/display_mode_steering.h"

namespace rt::desktop {

DisplayModeSteering::Outcome DisplayModeSteering::Tick(DisplayMode mode,
                                                       const std::vector<WindowChange>& changes) {
  ++tick_;
  bool stateChanged = false, frameChanged = false, frameAfterState = false;
  for (WindowChange change : changes) {
    if (change == WindowChange::FullScreenState) {
      stateChanged = true;
    } else {
      frameChanged = true;
      frameAfterState = frameAfterState || stateChanged;
    }
  }
  Outcome outcome;
  outcome.applied = Apply(mode);
  RequestFullScreen();
  if (stateChanged || sync_.Overdue(tick_)) {
    const bool fullScreen = ReadFullScreen(frameChanged, frameAfterState);
    Observe(fullScreen, outcome);
  } else if (frameChanged) {
    frameFresh_ = true;
  }
  // A frame published again with the values windowed mode was sized under changes nothing,
  // unless a new window manager took the window in (one restarted: the one that ended
  // may have left the window at another size).
  if (frameChanged && sized_ && !sizeDue_ && applied_ && !IsFullScreen(*applied_) &&
      (window_.Frame() != sizedFrame_ || window_.Manager() != sizedManager_)) {
    SizeDue();
  }
  SizeWindow();
  return outcome;
}

// Every change of mode asks for the full-screen state the mode needs, whatever the
// window's state is now: freeglut's own full screen toggles from a flag of its own, which
// goes wrong once the window manager has changed the state itself.
bool DisplayModeSteering::Apply(DisplayMode mode) {
  if (applied_ && *applied_ == mode) return false;
  const bool startUp = !applied_;
  applied_ = mode;
  if (startUp && !IsFullScreen(mode)) return true;  // the start-up window has its own size
  wantFullScreen_ = IsFullScreen(mode);
  wantSince_ = tick_;
  askedAgain_ = false;
  RequestFullScreen();
  return true;
}

// A window manager ignores requests about a window it has not taken in yet: the request
// waits for that (one that never says so gets it after a while), asked again on every
// tick. Without a window manager the window covers the screen by itself.
void DisplayModeSteering::RequestFullScreen() {
  if (!wantFullScreen_) return;
  const bool on = *wantFullScreen_;
  if (ManagerRunning()) {
    if (!window_.Managed() && tick_ - wantSince_ < FullScreenSync::kLandTicks) return;
    wantFullScreen_.reset();
    window_.RequestFullScreen(on);
    sync_.Requested(on, tick_);
    answeredAt_.reset();
    // The window manager changes nothing when the window has that state already.
    Outcome ignored;
    if (ReadFullScreen(false, false) == on) Observe(on, ignored);
    return;
  }
  wantFullScreen_.reset();
  if (on) {
    const WindowSize screen = window_.Screen();
    window_.Move(0, 0);
    window_.Resize(screen.width, screen.height);
  } else {
    SizeDue();
  }
}

// The window's real full-screen state decides. Back from full screen the window takes
// windowed mode's size once the window manager has let it go; taken out of full screen by
// the window manager it shows windowed mode, and put into full screen, the stretched mode,
// and the next Alt+Enter goes on from there.
void DisplayModeSteering::Observe(bool fullScreen, Outcome& outcome) {
  switch (sync_.Observed(fullScreen, tick_)) {
    case FullScreenSync::Seen::Landed:
      answeredAt_ = tick_;
      if (!fullScreen) SizeDue();
      break;
    case FullScreenSync::Seen::ManagerChanged: {
      // Undone right after it was answered: that is the answer to the request, not a
      // change of the window manager's own, so the mode stays and the request goes again.
      if (answeredAt_ && tick_ - *answeredAt_ <= kBounceTicks && !askedAgain_) {
        askedAgain_ = true;
        wantFullScreen_ = !fullScreen;
        wantSince_ = tick_;
        RequestFullScreen();
        break;
      }
      answeredAt_.reset();
      wantFullScreen_.reset();
      if (!applied_ || IsFullScreen(*applied_) != fullScreen) {
        const DisplayMode mode = fullScreen ? DisplayMode::Stretched : DisplayMode::Windowed;
        applied_ = mode;
        outcome.applied = true;
        outcome.followed = mode;
      }
      if (!fullScreen) SizeDue();
      break;
    }
    case FullScreenSync::Seen::Nothing: break;
  }
}

// The state, and whether the frame is published for it: with a new state only a frame
// published after the state's change counts. A window manager may set the state again with
// the same value after it published the frame (openbox does).
bool DisplayModeSteering::ReadFullScreen(bool frameChanged, bool frameAfterState) {
  const bool fullScreen = window_.FullScreen();
  if (fullScreen != seenFullScreen_) {
    seenFullScreen_ = fullScreen;
    frameFresh_ = frameAfterState;
  } else if (frameChanged) {
    frameFresh_ = true;
  }
  return fullScreen;
}

void DisplayModeSteering::SizeDue() {
  sizeDue_ = true;
  sizeDueSince_ = tick_;
}

// Out of full screen the window takes the frame's own size, or the largest with its aspect
// that fits the room the desktop leaves it, and is moved into that room where part of it
// lies outside; only the start-up window has a size of its own. The frame the window
// manager draws is read once it has published it for the new state (a frame read sooner
// is the full-screen one, none at all); the window manager may change it later, and then
// this is done again.
void DisplayModeSteering::SizeWindow() {
  if (!sizeDue_) return;
  if (!applied_ || IsFullScreen(*applied_)) {
    sizeDue_ = false;
    return;
  }
  const WindowSize picture = window_.Picture();
  const WindowSize screen = window_.Screen();
  if (!ManagerRunning()) {
    sizeDue_ = false;
    const WindowSize size =
        WindowedSize(picture.width, picture.height, screen.width, screen.height);
    if (size.width > 0) window_.Resize(size.width, size.height);
    return;
  }
  if (!frameFresh_ && tick_ - sizeDueSince_ < kFrameWaitTicks) return;
  sizeDue_ = false;
  const std::optional<FrameExtents> frame = window_.Frame();
  const FrameExtents sides = frame.value_or(FrameExtents{});
  sized_ = true;
  sizedFrame_ = frame;
  sizedManager_ = window_.Manager();
  const ScreenRect room = ClientRoom(window_.WorkArea(), frame, screen.width, screen.height);
  const WindowSize size = WindowedSizeInRoom(picture.width, picture.height, room, sides,
                                             screen.width, screen.height);
  if (size.width <= 0) return;
  window_.Resize(size.width, size.height);
  if (answeredAt_) answeredAt_ = tick_;
  const ScreenRect at = window_.ClientPlace();
  const ScreenRect place = PlaceInside(room, at.x, at.y, size.width, size.height);
  if (place.x != at.x || place.y != at.y) window_.Move(place.x - sides.left, place.y - sides.top);
}

}  // namespace rt::desktop
