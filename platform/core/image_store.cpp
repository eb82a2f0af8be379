// The image store: handles -2, -3, ... in the order the images were added; 0 names the
// screen image once one is set. Also the pending fill of an image.
#include "platform/core/image_store.h"

#include <utility>

#include "platform/core/blend.h"

namespace rt {

void Image::FillAround(int x, int y, int w, int h) const {
  Color* const p = pixels_.data();
  const std::size_t size = pixels_.size();
  hasPendingFill_ = false;
  if (w <= 0 || h <= 0) {
    FillPixels(p, size, pendingFill_);
    return;
  }
  // What lies right of one row of the rectangle and left of the next is one run.
  FillPixels(p, Offset(y) + static_cast<std::size_t>(x), pendingFill_);
  for (int r = y; r < y + h - 1; ++r) {
    FillPixels(p + Offset(r) + x + w, static_cast<std::size_t>(width - w), pendingFill_);
  }
  const std::size_t end = Offset(y + h - 1) + static_cast<std::size_t>(x + w);
  FillPixels(p + end, size - end, pendingFill_);
}

Color* Image::MutableRectAfterFill(int x, int y, int w, int h) {
  if (hasPendingFill_) FillAround(x, y, w, h);
  ++changes_;
  return pixels_.data() + Offset(y) + x;
}

Handle ImageStore::Add(Image image) {
  images_.push_back(std::move(image));
  return -static_cast<Handle>(images_.size()) - 1;
}

Image* ImageStore::Find(Handle handle) {
  if (handle == kScreen) handle = screen_;
  const long index = -static_cast<long>(handle) - 2;
  if (index < 0 || index >= static_cast<long>(images_.size())) return nullptr;
  return &images_[static_cast<std::size_t>(index)];
}

const Image* ImageStore::Find(Handle handle) const {
  return const_cast<ImageStore*>(this)->Find(handle);
}

}  // namespace rt
