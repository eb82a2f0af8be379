// Pause and Break through a second X connection selecting KeyPress on the game's window,
// the window's DestroyNotify, and X error handlers that turn Xlib's exit(1) into the
// same stop as closing the window.
#include "platform/desktop/window_watch.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cstdio>

namespace rt::desktop {

namespace {

// Xlib's error handlers are the process's, not a connection's: they can only reach the
// watch through globals. Written by the window thread, which makes every X call.
std::atomic<bool> gWindowLost{false};

// Every X error means the window is gone or soon will be (none occurs while it lives):
// the game is stopped as if the window had been closed, instead of Xlib's exit(1).
int OnXError(Display* display, XErrorEvent* error) {
  if (!gWindowLost.exchange(true)) {
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error on the game window: %s (request %d, resource 0x%lx)\n", text,
                 error->request_code, error->resourceid);
  }
  return 0;
}

// The connection is gone (the client was killed, or the server ended). Xlib calls the
// exit handler next; ours returns, so Xlib marks the connection dead and every later call
// on it does nothing, and the window thread leaves its loop on its next tick.
int OnXIOError(Display*) {
  if (!gWindowLost.exchange(true)) std::fprintf(stderr, "The connection to the X server was lost\n");
  return 0;
}
void StayAfterIOError(Display*, void*) {}

}  // namespace

struct WindowWatch::State {
  Display* watch = nullptr;
  Window window = 0;
  std::vector<unsigned long> changedProperties;
};

WindowWatch::WindowWatch() : state_(std::make_unique<State>()) {
  Display* game = glXGetCurrentDisplay();
  state_->window = glXGetCurrentDrawable();
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  if (!game || state_->window == 0) return;
  XSetIOErrorExitHandler(game, StayAfterIOError, nullptr);

  // X lets several clients select KeyPress on one window; freeglut keeps its own.
  state_->watch = XOpenDisplay(DisplayString(game));
  if (!state_->watch) {
    std::fprintf(stderr, "Note: no second X connection; Pause and Ctrl+Break are not seen\n");
    return;
  }
  XSetIOErrorExitHandler(state_->watch, StayAfterIOError, nullptr);
  XSelectInput(state_->watch, state_->window,
               KeyPressMask | StructureNotifyMask | PropertyChangeMask);
  XSync(state_->watch, False);
}

WindowWatch::~WindowWatch() {
  if (state_->watch) XCloseDisplay(state_->watch);
}

std::vector<KeyAction> WindowWatch::TakeKeys() {
  std::vector<KeyAction> keys;
  Display* watch = state_->watch;
  if (!watch) return keys;
  while (XPending(watch) > 0) {
    XEvent event;
    XNextEvent(watch, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == state_->window) {
      gWindowLost = true;
    } else if (event.type == PropertyNotify && event.xproperty.window == state_->window) {
      state_->changedProperties.push_back(event.xproperty.atom);
    } else if (event.type == KeyPress) {
      KeySym keysym = NoSymbol;
      char text[8];
      // The keyboard map gives Break for Ctrl+Pause.
      XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
      const unsigned state = event.xkey.state;
      const KeyAction action = MapWatchedKey(
          keysym, {(state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0});
      if (action.kind != KeyActionKind::Ignore) keys.push_back(action);
    }
  }
  return keys;
}

std::vector<unsigned long> WindowWatch::TakeChangedProperties() {
  std::vector<unsigned long> changed;
  changed.swap(state_->changedProperties);
  return changed;
}

bool WindowWatch::WindowLost() { return gWindowLost.load(); }

}  // namespace rt::desktop
