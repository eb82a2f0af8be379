// The game window on the first thread: freeglut window, OpenGL context and event loop.
// It shows the newest frame from the host's FrameExchange as a texture, turns key
// presses into the host's key events, applies the display mode and draws the panels.
#pragma once

#include <atomic>

#include "platform/desktop/desktop_host.h"

namespace rt::desktop {

struct WindowOptions {
  int width = 640;
  int height = 400;
  const char* title = "Untitled";
};

// Creates the window and runs the event loop until `leave` turns true (checked on every
// timer tick, about 60 times a second) or the window is closed. Call once, on the first
// thread. The process ends from inside if no display can be opened.
void RunGameWindow(DesktopHost& host, int& argc, char** argv, const std::atomic<bool>& leave,
                   const WindowOptions& options = {});

}  // namespace rt::desktop
