// The process's Xlib handlers. Only the window thread makes X calls, so only it runs them;
// the target is atomic all the same, as the window's loss is read from the frame's side.
#include "platform/desktop/x_error_handlers.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xext.h>

#include <cassert>
#include <cstdio>

namespace rt::desktop {

static_assert(kXBadWindow == BadWindow && kXBadDrawable == BadDrawable,
              "the error codes must be X's");

namespace {

std::atomic<XErrorTarget*> gTarget{nullptr};
XErrorTrap* gTrap = nullptr;  // the innermost trap set
// Which harmless errors were written: process-wide, as the handlers are.
XErrorNotes gNotes;

int OnXError(Display* display, XErrorEvent* error) {
  for (XErrorTrap* trap = gTrap; trap; trap = trap->Outer()) {
    if (trap->Catch(display)) return 0;
  }
  XErrorTarget* target = gTarget.load();
  const char* verdict = "the game goes on";
  if (target && XErrorMeansWindowLost(error->error_code, error->resourceid, target->ids)) {
    if (target->lost.exchange(true)) return 0;  // the rest of the window's end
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
  XErrorTarget* target = gTarget.load();
  if (!target || !target->lost.exchange(true)) {
    std::fprintf(stderr, "The connection to the X server was lost\n");
  }
  XSetExtensionErrorHandler(QuietAboutExtensions);
  return 0;
}
void ReturnFromIOError(Display*, void*) {}

void InstallHandlers() {
  static const bool installed = [] {
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIOError);
    return true;
  }();
  (void)installed;
}

}  // namespace

void ReportXErrorsTo(XErrorTarget* target) {
  InstallHandlers();
  [[maybe_unused]] XErrorTarget* before = gTarget.exchange(target);
  assert((!target || !before) && "one target at a time");
}

void StayAfterIOError(_XDisplay* display) {
  XSetIOErrorExitHandler(display, ReturnFromIOError, nullptr);
}

XErrorTrap::XErrorTrap(_XDisplay* display) : display_(display), outer_(gTrap) {
  InstallHandlers();
  XSync(display, False);  // earlier errors go to the usual handler
  gTrap = this;
}

XErrorTrap::~XErrorTrap() {
  XSync(display_, False);
  gTrap = outer_;
}

bool XErrorTrap::Catch(_XDisplay* display) {
  if (display != display_) return false;
  caught_ = true;
  return true;
}

bool XErrorTrap::Caught() {
  XSync(display_, False);
  return caught_;
}

}  // namespace rt::desktop
