// EWMH properties and client messages on freeglut's connection. The properties are read
// here as they are and checked in ewmh_values before use. Reading another client's
// window may fail with BadWindow when that window has just gone; such reads go through a
// scoped error trap so that the process's handlers never take them for the game window's loss.
#include "platform/desktop/window_manager.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/desktop/ewmh_values.h"
#include "platform/desktop/x_error_handlers.h"

namespace rt::desktop {

namespace {

// The EWMH actions of a _NET_WM_STATE message.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
constexpr long kSourceApplication = 1;

static_assert(kAtomType == XA_ATOM && kCardinalType == XA_CARDINAL && kWindowType == XA_WINDOW);

// A window property as the server has it, whatever its type; ewmh_values checks it.
PropertyValue ReadProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  PropertyValue value;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success) {
    value.type = type;
    value.format = format;
    if (format == 32 && data) {
      const long* items = reinterpret_cast<const long*>(data);
      value.items.assign(items, items + count);
    }
  }
  if (data) XFree(data);
  return value;
}

// The same for a window that may be gone: nothing then.
PropertyValue ReadPropertyOfOther(Display* display, Window window, Atom property) {
  XErrorTrap trap(display);
  PropertyValue value = ReadProperty(display, window, property);
  if (trap.Caught()) value = {};
  return value;
}

}  // namespace

std::optional<WindowManager> WindowManager::ForCurrentContext() {
  Display* display = glXGetCurrentDisplay();
  const Window window = glXGetCurrentDrawable();
  if (!display || window == 0) return std::nullopt;
  return WindowManager(display, window);
}

WindowManager::WindowManager(_XDisplay* display, unsigned long window)
    : display_(display), window_(window), root_(DefaultRootWindow(display)) {
  const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
  supportingCheck_ = atom("_NET_SUPPORTING_WM_CHECK");
  state_ = atom("_NET_WM_STATE");
  stateFullScreen_ = atom("_NET_WM_STATE_FULLSCREEN");
  frameExtents_ = atom("_NET_FRAME_EXTENTS");
  workArea_ = atom("_NET_WORKAREA");
  currentDesktop_ = atom("_NET_CURRENT_DESKTOP");
  wmState_ = atom("WM_STATE");
}

std::optional<WindowChange> WindowManager::Classify(unsigned long atom) const {
  if (atom == state_) return WindowChange::FullScreenState;
  if (atom == frameExtents_) return WindowChange::FrameExtents;
  return std::nullopt;
}

unsigned long WindowManager::Supporting() {
  const std::optional<unsigned long> supporting =
      SupportingWindow(ReadProperty(display_, root_, supportingCheck_));
  if (!supporting ||
      SupportingWindow(ReadPropertyOfOther(display_, *supporting, supportingCheck_)) !=
          supporting) {
    return 0;
  }
  return *supporting;
}

bool WindowManager::Manages() {
  return HasWmState(ReadProperty(display_, window_, wmState_), wmState_);
}

void WindowManager::RequestFullScreen(bool on) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = state_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = on ? kStateAdd : kStateRemove;
  event.xclient.data.l[1] = static_cast<long>(stateFullScreen_);
  event.xclient.data.l[2] = 0;
  event.xclient.data.l[3] = kSourceApplication;
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
}

bool WindowManager::FullScreen() {
  return HasState(ReadProperty(display_, window_, state_), stateFullScreen_);
}

std::optional<FrameExtents> WindowManager::Frame() {
  const int screen = DefaultScreen(display_);
  return FrameExtentsOf(ReadProperty(display_, window_, frameExtents_),
                        DisplayWidth(display_, screen), DisplayHeight(display_, screen));
}

std::optional<ScreenRect> WindowManager::WorkArea() {
  const int screen = DefaultScreen(display_);
  return WorkAreaOf(ReadProperty(display_, root_, workArea_),
                    ReadProperty(display_, root_, currentDesktop_),
                    DisplayWidth(display_, screen), DisplayHeight(display_, screen));
}

ScreenRect WindowManager::ClientPlace() {
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window_, root_, 0, 0, &x, &y, &child);
  return {x, y, 0, 0};
}

}  // namespace rt::desktop
