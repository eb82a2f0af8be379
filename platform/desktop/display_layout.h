// Where and how a frame lands in the window for each display mode: the Alt+Enter cycle,
// smoothing, full screen, the size and place of the window in windowed mode (inside the
// desktop's work area, less the window manager's frame), and the viewport (stretched over
// the window, or scaled with its aspect kept and centred between black bars).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The part of a rectangle that lies on the screen; nothing when no pixel of it does. Wide
// arithmetic: the values may come straight from 32-bit properties.
inline std::optional<ScreenRect> OnScreen(std::int64_t x, std::int64_t y, std::int64_t width,
                                          std::int64_t height, int screenWidth,
                                          int screenHeight) {
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(x + width, screenWidth);
  const std::int64_t bottom = std::min<std::int64_t>(y + height, screenHeight);
  if (width <= 0 || height <= 0 || left >= right || top >= bottom) return std::nullopt;
  return ScreenRect{static_cast<int>(left), static_cast<int>(top),
                    static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

// Where the client area of a window in windowed mode may lie: the work area (the screen
// less the panels) when the window manager names one, else the whole screen, less the
// frame the window manager draws round the window when that is known. Always on the screen
// and, unless the screen has no size, never empty: a work area that leaves the frame no
// room inside it is passed over for the screen, and a frame that leaves none on the screen
// is taken as not known.
inline ScreenRect ClientRoom(const std::optional<ScreenRect>& workArea,
                             const std::optional<FrameExtents>& frame, int screenWidth,
                             int screenHeight) {
  const auto lessFrame = [&](const ScreenRect& r) -> std::optional<ScreenRect> {
    const FrameExtents f = frame.value_or(FrameExtents{});
    return OnScreen(std::int64_t{r.x} + f.left, std::int64_t{r.y} + f.top,
                    std::int64_t{r.width} - f.left - f.right,
                    std::int64_t{r.height} - f.top - f.bottom, screenWidth, screenHeight);
  };
  if (workArea) {
    const std::optional<ScreenRect> area =
        OnScreen(workArea->x, workArea->y, workArea->width, workArea->height, screenWidth,
                 screenHeight);
    if (area) {
      if (const std::optional<ScreenRect> room = lessFrame(*area)) return *room;
    }
  }
  const ScreenRect screen{0, 0, screenWidth, screenHeight};
  return lessFrame(screen).value_or(screen);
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
// smaller desktop the largest size with the frame's aspect that fits on it. No size (the
// window is left as it is) without a frame or without a desktop.
inline WindowSize WindowedSize(int frameWidth, int frameHeight, int desktopWidth,
                               int desktopHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || desktopWidth <= 0 || desktopHeight <= 0) return {};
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
  int width = std::min(room.width, screenWidth - sidesWidth) - 1;
  int height = std::min(room.height, screenHeight - sidesHeight) - 1;
  if (width <= 0 || height <= 0) {  // a frame that leaves no room is not in the room either
    width = room.width - 1;
    height = room.height - 1;
  }
  return WindowedSize(frameWidth, frameHeight, width, height);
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
