// Keys through a second X connection selecting KeyPress on the game's window, and the
// window's DestroyNotify; the process's X error handlers (x_error_handlers) report the
// window's loss to the watch.
#include "platform/desktop/window_watch.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "platform/desktop/x_error_handlers.h"

namespace rt::desktop {

// The window's ids, and its loss as the error handlers see it.
struct WindowWatch::State : XErrorTarget {
  Display* watch = nullptr;
  std::vector<unsigned long> changedProperties;
};

WindowWatch::WindowWatch() : state_(std::make_unique<State>()) {
  ReportXErrorsTo(state_.get());
  Display* game = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!game || drawable == 0) return;
  state_->ids.window = drawable;
  state_->ids.glxDrawable = drawable;
  int errorBase = 0, eventBase = 0;
  if (glXQueryExtension(game, &errorBase, &eventBase)) state_->ids.glxErrorBase = errorBase;
  StayAfterIOError(game);

  // X lets several clients select KeyPress on one window; freeglut keeps its own.
  state_->watch = XOpenDisplay(DisplayString(game));
  if (!state_->watch) {
    std::fprintf(stderr, "Note: no second X connection; Pause and Ctrl+Break are not seen\n");
    return;
  }
  StayAfterIOError(state_->watch);
  XSelectInput(state_->watch, drawable,
               KeyPressMask | StructureNotifyMask | PropertyChangeMask);
  XSync(state_->watch, False);
}

WindowWatch::~WindowWatch() {
  if (state_->watch) XCloseDisplay(state_->watch);
  ReportXErrorsTo(nullptr);
}

std::vector<WatchedKey> WindowWatch::TakeKeys() {
  std::vector<WatchedKey> keys;
  Display* watch = state_->watch;
  if (!watch) return keys;
  while (XPending(watch) > 0) {
    XEvent event;
    XNextEvent(watch, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == state_->ids.window) {
      state_->lost = true;
    } else if (event.type == PropertyNotify && event.xproperty.window == state_->ids.window) {
      state_->changedProperties.push_back(event.xproperty.atom);
    } else if (event.type == MappingNotify) {
      // Read the keys with the keyboard map freeglut reads them with.
      XRefreshKeyboardMapping(&event.xmapping);
    } else if (event.type == KeyPress) {
      KeySym keysym = NoSymbol;
      char text[32];
      // As freeglut reads the key: the text decides whether it reports the key, and the
      // keyboard map gives Break for Ctrl+Pause.
      const int length = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
      const unsigned state = event.xkey.state;
      const Modifiers mods{(state & ShiftMask) != 0, (state & ControlMask) != 0,
                           (state & Mod1Mask) != 0};
      keys.push_back({FreeglutReportsKey(keysym, length), MapWatchedKey(keysym, length, mods)});
    }
  }
  return keys;
}

void WindowWatch::CatchUp() {
  // The server made every key freeglut has read before it gets this request, and hands a
  // connection its events and replies in order: after the reply the keys wait in Xlib.
  if (state_->watch) XSync(state_->watch, False);
}

std::vector<unsigned long> WindowWatch::TakeChangedProperties() {
  std::vector<unsigned long> changed;
  changed.swap(state_->changedProperties);
  return changed;
}

bool WindowWatch::WindowLost() const { return state_->lost.load(); }

}  // namespace rt::desktop
