// Keys through a second X connection selecting KeyPress on the game's window, the
// window's DestroyNotify, and X error handlers that tell the errors about the window
// from harmless ones and turn Xlib's exit(1) into the same stop as closing the window.
#include "platform/desktop/window_watch.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xext.h>

#include <atomic>
#include <cassert>
#include <cstdio>

#include "platform/desktop/x_errors.h"

namespace rt::desktop {

static_assert(kXBadWindow == BadWindow && kXBadDrawable == BadDrawable,
              "the error codes must be X's");

struct WindowWatch::State {
  Display* watch = nullptr;
  GameWindowIds ids;
  std::atomic<bool> lost{false};
  std::vector<unsigned long> changedProperties;
};

namespace {

// The watch the process's handlers report to; set and cleared by the window thread, which
// makes every X call and so runs every handler.
std::atomic<WindowWatch::State*> gWatched{nullptr};
// Which harmless errors were written: process-wide, as the handlers are.
XErrorNotes gNotes;

int OnXError(Display* display, XErrorEvent* error) {
  WindowWatch::State* state = gWatched.load();
  const char* verdict = "the game goes on";
  if (state && XErrorMeansWindowLost(error->error_code, error->resourceid, state->ids)) {
    if (state->lost.exchange(true)) return 0;  // the rest of the window's end
    verdict = "the game window is gone";
  } else if (!gNotes.FirstOfItsKind(error->error_code, error->request_code,
                                    error->minor_code)) {
    return 0;
  }
  char text[256] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx); %s\n", text,
               error->request_code, error->minor_code, error->resourceid, verdict);
  return 0;
}

// Once the connection is gone, freeglut and Mesa still close their side of it (Mesa
// detaches its shared-memory images), and Xext takes every extension as missing there.
int QuietAboutExtensions(Display*, const char*, const char*) { return 0; }

// The connection is gone (the client was killed, or the server ended). Xlib calls the
// exit handler next; ours returns, so Xlib marks the connection dead and every later call
// on it does nothing, and the window thread leaves its loop on its next tick.
int OnXIOError(Display*) {
  WindowWatch::State* state = gWatched.load();
  if (!state || !state->lost.exchange(true)) {
    std::fprintf(stderr, "The connection to the X server was lost\n");
  }
  XSetExtensionErrorHandler(QuietAboutExtensions);
  return 0;
}
void StayAfterIOError(Display*, void*) {}

}  // namespace

WindowWatch::WindowWatch() : state_(std::make_unique<State>()) {
  [[maybe_unused]] State* before = gWatched.exchange(state_.get());
  assert(before == nullptr && "one window watch at a time");
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  Display* game = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!game || drawable == 0) return;
  state_->ids.window = drawable;
  state_->ids.glxDrawable = drawable;
  int errorBase = 0, eventBase = 0;
  if (glXQueryExtension(game, &errorBase, &eventBase)) state_->ids.glxErrorBase = errorBase;
  XSetIOErrorExitHandler(game, StayAfterIOError, nullptr);

  // X lets several clients select KeyPress on one window; freeglut keeps its own.
  state_->watch = XOpenDisplay(DisplayString(game));
  if (!state_->watch) {
    std::fprintf(stderr, "Note: no second X connection; Pause and Ctrl+Break are not seen\n");
    return;
  }
  XSetIOErrorExitHandler(state_->watch, StayAfterIOError, nullptr);
  XSelectInput(state_->watch, drawable,
               KeyPressMask | StructureNotifyMask | PropertyChangeMask);
  XSync(state_->watch, False);
}

WindowWatch::~WindowWatch() {
  if (state_->watch) XCloseDisplay(state_->watch);
  gWatched = nullptr;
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
