// Images addressed by handles: -2, -3, ... for images, 0 for whichever image is the
// screen, -1 (kFailedImage) for a failed load. Each image carries its own text state.
// No image is ever freed: the game keeps every image for the whole run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/types.h"

namespace rt {

struct TextState {
  int row = 1;     // 1..rows
  int column = 1;  // 1..columns; columns + 1 after a glyph in the last column (wraps on)
  Color textColor = 0xFFFFFFFFu;
  Color backColor = 0xFF000000u;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;  // row-major, width * height, starts all 0
  TextState text;
  // True when every pixel has alpha 255; kept up to date by the drawing code so that
  // blitting an opaque image can copy rows instead of blending.
  bool opaque = false;

  Color* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const Color* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
  int textRows() const { return height / kCellHeight; }
  int textColumns() const { return width / kCellWidth; }
};

class ImageStore {
 public:
  // Adds an image and returns its new handle.
  Handle Add(Image image);
  // The image named by `handle` (0 = the screen); nullptr for -1, unknown handles, and
  // 0 before a screen image was set.
  Image* Find(Handle handle);
  const Image* Find(Handle handle) const;
  Image* Screen() { return Find(kScreen); }

  void SetScreen(Handle handle) { screen_ = handle; }
  Handle screenHandle() const { return screen_; }
  // Whether `handle` names the screen (0, or the screen image's own handle).
  bool IsScreen(Handle handle) const { return handle == kScreen || (screen_ != 0 && handle == screen_); }

  Handle destination = kScreen;

 private:
  std::vector<Image> images_;  // images_[i] has handle -(i + 2)
  Handle screen_ = 0;
};

}  // namespace rt
