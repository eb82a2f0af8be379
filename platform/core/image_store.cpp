// The image store: handles -2, -3, ... in the order the images were added; 0 names the
// screen image once one is set.
#include "platform/core/image_store.h"

#include <utility>

namespace rt {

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
