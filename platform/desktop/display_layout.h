// Where and how a frame lands in the window for each display mode: the Alt+Enter cycle,
// smoothing, full screen, the size and place of the window in windowed mode (inside the
// desktop's work area, less the window manager's frame), and the viewport (stretched over
// the window, or scaled with its aspect kept and centred between black bars).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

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

// A rectangle of the screen, origin at the top left.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The window manager's frame around the client area, in pixels on each side.
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const FrameExtents&) const = default;
};

// Where the client area of a window in windowed mode may lie: the work area (the screen
// less the panels) when the window manager names one, else the whole screen, less the
// frame the window manager draws round the window when that is known.
inline ScreenRect ClientRoom(const std::optional<ScreenRect>& workArea,
                             const std::optional<FrameExtents>& frame, int screenWidth,
                             int screenHeight) {
  ScreenRect room{0, 0, screenWidth, screenHeight};
  if (workArea && workArea->width > 0 && workArea->height > 0) room = *workArea;
  if (frame) {
    room.x += frame->left;
    room.y += frame->top;
    room.width = std::max(0, room.width - frame->left - frame->right);
    room.height = std::max(0, room.height - frame->top - frame->bottom);
  }
  return room;
}

// The top left corner for a client area of this size at x, y: unmoved when it lies within
// the room, else moved the least that brings it in; the room's top left wins when the
// client area is larger than the room.
inline ScreenRect PlaceInside(const ScreenRect& room, int x, int y, int width, int height) {
  const auto inside = [](int at, int size, int from, int roomSize) {
    return std::max(from, std::min(at, from + roomSize - size));
  };
  return {inside(x, width, room.x, room.width), inside(y, height, room.y, room.height), width,
          height};
}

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

// Windowed mode's client area in the room, never so large that with the frame round it
// the window covers the whole screen: window managers take such a window for a full-screen
// one (metacity makes it full screen by itself), so it is then made a pixel smaller.
inline WindowSize WindowedSizeInRoom(int frameWidth, int frameHeight, const ScreenRect& room,
                                     const FrameExtents& frame, int screenWidth,
                                     int screenHeight) {
  const WindowSize size = WindowedSize(frameWidth, frameHeight, room.width, room.height);
  const int sidesWidth = frame.left + frame.right, sidesHeight = frame.top + frame.bottom;
  if (size.width + sidesWidth < screenWidth || size.height + sidesHeight < screenHeight) {
    return size;
  }
  return WindowedSize(frameWidth, frameHeight,
                      std::min(room.width, screenWidth - sidesWidth) - 1,
                      std::min(room.height, screenHeight - sidesHeight) - 1);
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

// A frame that lands pixel for pixel on the window: it can be copied there instead of
// drawn as a texture, with the same pixels. Smoothing changes nothing at 1:1, as every
// pixel samples its texel's centre.
inline bool MapsOneToOne(const Viewport& viewport, int frameWidth, int frameHeight) {
  return frameWidth > 0 && frameHeight > 0 && viewport.width == frameWidth &&
         viewport.height == frameHeight;
}

}  // namespace rt::desktop
