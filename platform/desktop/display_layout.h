// Where and how a frame lands in the window for each display mode: the Alt+Enter cycle,
// smoothing, full screen, the size of the window in windowed mode, and the viewport
// (stretched over the window, or scaled with its aspect kept and centred between black bars).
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

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window's client area on leaving full screen: the frame pixel for pixel, or on a
// smaller desktop the largest size with the frame's aspect that fits on it.
inline WindowSize WindowedSize(int frameWidth, int frameHeight, int desktopWidth,
                               int desktopHeight) {
  if (frameWidth <= 0 || frameHeight <= 0) return {};
  if (frameWidth <= desktopWidth && frameHeight <= desktopHeight) return {frameWidth, frameHeight};
  const double scale = std::min(static_cast<double>(desktopWidth) / frameWidth,
                                static_cast<double>(desktopHeight) / frameHeight);
  return {std::max(1, std::min(desktopWidth, static_cast<int>(std::floor(frameWidth * scale)))),
          std::max(1, std::min(desktopHeight, static_cast<int>(std::floor(frameHeight * scale))))};
}

// Windowed mode keeps the aspect as well: the window has the frame's own size (or its
// shape), and a window resized by hand or still at its start-up size shows the frame
// undistorted.
inline Viewport ViewportFor(DisplayMode mode, int windowWidth, int windowHeight, int frameWidth,
                            int frameHeight) {
  const bool keepAspect = mode == DisplayMode::Windowed || mode == DisplayMode::SquarePixels ||
                          mode == DisplayMode::SquarePixelsSmooth;
  if (!keepAspect || frameWidth <= 0 || frameHeight <= 0) {
    return {0, 0, windowWidth, windowHeight};
  }
  const double scale = std::min(static_cast<double>(windowWidth) / frameWidth,
                                static_cast<double>(windowHeight) / frameHeight);
  const int width = std::min(windowWidth, static_cast<int>(std::lround(frameWidth * scale)));
  const int height = std::min(windowHeight, static_cast<int>(std::lround(frameHeight * scale)));
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

// A frame that lands pixel for pixel on the window, unsmoothed: it can be copied there
// instead of drawn as a texture, with the same pixels.
inline bool MapsOneToOne(DisplayMode mode, const Viewport& viewport, int frameWidth,
                         int frameHeight) {
  return !IsSmoothed(mode) && frameWidth > 0 && frameHeight > 0 &&
         viewport.width == frameWidth && viewport.height == frameHeight;
}

}  // namespace rt::desktop
