// EWMH properties and client messages on freeglut's connection. Reading another client's
// window may fail with BadWindow when that window has just gone; such reads go through a
// scoped error trap so that the process's handlers never take them for the game window's loss.
#include "platform/desktop/window_manager.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "platform/desktop/x_error_handlers.h"

namespace rt::desktop {

namespace {

// The EWMH actions of a _NET_WM_STATE message.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
constexpr long kSourceApplication = 1;

// The 32-bit items of a window property of that type (Xlib hands them over as longs).
std::vector<long> ReadProperty(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                         &count, &after, &data) == Success &&
      actualType == type && format == 32 && data) {
    const long* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

// The same for a window that may be gone: nothing then.
std::vector<long> ReadPropertyOfOther(Display* display, Window window, Atom property,
                                      Atom type) {
  XErrorTrap trap(display);
  std::vector<long> items = ReadProperty(display, window, property, type);
  if (trap.Caught()) items.clear();
  return items;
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

WindowManager::Property WindowManager::Classify(unsigned long atom) const {
  if (atom == state_) return Property::FullScreenState;
  if (atom == frameExtents_) return Property::FrameExtents;
  return Property::Other;
}

bool WindowManager::Running() {
  const std::vector<long> check = ReadProperty(display_, root_, supportingCheck_, XA_WINDOW);
  if (check.empty() || check[0] == 0) return false;
  const auto supporting = static_cast<Window>(check[0]);
  const std::vector<long> self =
      ReadPropertyOfOther(display_, supporting, supportingCheck_, XA_WINDOW);
  return !self.empty() && static_cast<Window>(self[0]) == supporting;
}

unsigned long WindowManager::Supporting() {
  if (!Running()) return 0;
  const std::vector<long> check = ReadProperty(display_, root_, supportingCheck_, XA_WINDOW);
  return check.empty() ? 0 : static_cast<Window>(check[0]);
}

bool WindowManager::Manages() {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display_, window_, wmState_, 0, 2, False, AnyPropertyType, &actualType,
                     &format, &count, &after, &data);
  if (data) XFree(data);
  return actualType != None;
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
  bool fullScreen = false;
  for (long atom : ReadProperty(display_, window_, state_, XA_ATOM)) {
    if (static_cast<Atom>(atom) == stateFullScreen_) fullScreen = true;
  }
  return fullScreen;
}

std::optional<FrameExtents> WindowManager::Frame() {
  const std::vector<long> e = ReadProperty(display_, window_, frameExtents_, XA_CARDINAL);
  if (e.size() < 4) return std::nullopt;
  return FrameExtents{static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]),
                      static_cast<int>(e[3])};
}

std::optional<ScreenRect> WindowManager::WorkArea() {
  const std::vector<long> areas = ReadProperty(display_, root_, workArea_, XA_CARDINAL);
  const std::vector<long> current = ReadProperty(display_, root_, currentDesktop_, XA_CARDINAL);
  std::size_t desktop = current.empty() ? 0 : static_cast<std::size_t>(current[0]);
  if (4 * desktop + 4 > areas.size()) desktop = 0;
  if (areas.size() < 4) return std::nullopt;
  const long* a = areas.data() + 4 * desktop;
  return ScreenRect{static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
                    static_cast<int>(a[3])};
}

ScreenRect WindowManager::ClientPlace() {
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window_, root_, 0, 0, &x, &y, &child);
  return {x, y, 0, 0};
}

}  // namespace rt::desktop
