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

// The pixels are reached only through the accessors below. Every writing access counts as
// a change of the picture (changes()), so presentation can tell an unchanged screen
// without looking at its pixels; a write that leaves the same pixels counts too.
class Image {
 public:
  int width = 0;
  int height = 0;
  TextState text;
  // True when every pixel has alpha 255; kept up to date by the drawing code so that
  // blitting an opaque image can copy rows instead of blending.
  bool opaque = false;

  // ---- Reading
  const std::vector<Color>& pixels() const {
    ApplyPendingFill();
    return pixels_;
  }
  const Color* row(int y) const { return pixels().data() + Offset(y); }

  // ---- Writing
  // All pixels, row-major, width * height; a new image starts all 0.
  std::vector<Color>& MutablePixels() {
    ApplyPendingFill();
    ++changes_;
    return pixels_;
  }
  Color* MutableRow(int y) { return MutablePixels().data() + Offset(y); }
  // Every pixel := color, done when the pixels are next looked at: a blit of an opaque
  // picture that follows fills only the part the picture leaves uncovered
  // (MutableRectAfterFill), so a whole-screen clear under a backdrop costs half.
  void FillLater(Color color) {
    pendingFill_ = color;
    hasPendingFill_ = true;
    ++changes_;
  }
  // The first row of the rectangle (x, y, w, h), which must lie inside the image and is
  // about to be overwritten entirely: a pending fill is done only around it.
  Color* MutableRectAfterFill(int x, int y, int w, int h);

  // Raised by every writing access; equal numbers mean the same picture.
  std::uint64_t changes() const { return changes_; }

  int textRows() const { return height / kCellHeight; }
  int textColumns() const { return width / kCellWidth; }

 private:
  std::size_t Offset(int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
  void ApplyPendingFill() const {
    if (hasPendingFill_) FillAround(0, 0, 0, 0);
  }
  void FillAround(int x, int y, int w, int h) const;

  // A pending fill is part of the picture already, so reading it does not change it; only
  // the moment the pixels are written differs, hence mutable.
  mutable std::vector<Color> pixels_;
  mutable bool hasPendingFill_ = false;
  Color pendingFill_ = 0;
  std::uint64_t changes_ = 0;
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
