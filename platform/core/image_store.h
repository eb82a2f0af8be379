// Images addressed by handles: -2, -3, ... for images, 0 for whichever image is the
// screen, -1 (kFailedImage) for a failed load. No image is ever freed: the game keeps
// every image for the whole run.
#pragma once

#include <vector>

#include "platform/core/image.h"
#include "platform/core/types.h"

namespace rt {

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
