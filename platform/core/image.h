// One image: its size and its 0xAARRGGBB pixels, which stay together for the image's
// life (the size is fixed when the image is made; writing reaches rows and spans of that
// size only), with its text state, its deferred clear and the count of its changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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
  // The size first, as the drawing loops read it with every row.
  int width_ = 0;
  int height_ = 0;

 public:
  // No pixels, 0 x 0.
  Image() = default;
  // width x height pixels, all `fill`. Throws std::invalid_argument for a negative side.
  Image(int width, int height, Color fill = 0);
  // width x height pixels, row-major. Throws std::invalid_argument unless `pixels` holds
  // exactly width x height of them.
  Image(int width, int height, std::vector<Color> pixels);

  int width() const { return width_; }
  int height() const { return height_; }

  TextState text;
  // True when every pixel has alpha 255; kept up to date by the drawing code so that
  // blitting an opaque image can copy rows instead of blending.
  bool opaque = false;

  // ---- Reading
  // All pixels, row-major, width x height.
  const std::vector<Color>& pixels() const {
    ApplyPendingFill();
    return pixels_;
  }
  const Color* row(int y) const { return pixels().data() + Offset(y); }

  // ---- Writing
  std::span<Color> MutablePixels() {
    ApplyPendingFill();
    ++changes_;
    return pixels_;
  }
  Color* MutableRow(int y) {
    ApplyPendingFill();
    ++changes_;
    return pixels_.data() + Offset(y);
  }
  // Every pixel := the one at the same place in `pixels`, which must hold width x height
  // of them (else std::invalid_argument, and nothing changes).
  void ReplacePixels(std::span<const Color> pixels);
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

  int textRows() const { return height_ / kCellHeight; }
  int textColumns() const { return width_ / kCellWidth; }

 private:
  std::size_t Offset(int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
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

}  // namespace rt
