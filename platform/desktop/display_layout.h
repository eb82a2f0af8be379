// Where and how a frame lands in the window for each display mode: the Alt+Enter cycle,
// smoothing, full screen, and the viewport (stretched over the window, or scaled with
// its aspect kept and centred between black bars).
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/host.h"

namespace rt::desktop {

// windowed -> stretched -> stretched smoothed -> square pixels -> square smoothed -> windowed
inline DisplayMode NextDisplayMode(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Windowed: return DisplayMode::Stretched;
    case DisplayMode::Stretched: return DisplayMode::StretchedSmooth;
    case DisplayMode::StretchedSmooth: return DisplayMode::SquarePixels;
    case DisplayMode::SquarePixels: return DisplayMode::SquarePixelsSmooth;
    case DisplayMode::SquarePixelsSmooth: return DisplayMode::Windowed;
  }
  return DisplayMode::Windowed;
}

inline bool IsFullScreen(DisplayMode mode) { return mode != DisplayMode::Windowed; }
inline bool IsSmoothed(DisplayMode mode) {
  return mode == DisplayMode::StretchedSmooth || mode == DisplayMode::SquarePixelsSmooth;
}

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;  // window pixels, origin at the bottom left
  bool operator==(const Viewport&) const = default;
};

inline Viewport ViewportFor(DisplayMode mode, int windowWidth, int windowHeight, int frameWidth,
                            int frameHeight) {
  const bool keepAspect =
      mode == DisplayMode::SquarePixels || mode == DisplayMode::SquarePixelsSmooth;
  if (!keepAspect || frameWidth <= 0 || frameHeight <= 0) {
    return {0, 0, windowWidth, windowHeight};
  }
  const double scale = std::min(static_cast<double>(windowWidth) / frameWidth,
                                static_cast<double>(windowHeight) / frameHeight);
  const int width = std::min(windowWidth, static_cast<int>(std::lround(frameWidth * scale)));
  const int height = std::min(windowHeight, static_cast<int>(std::lround(frameHeight * scale)));
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

}  // namespace rt::desktop
