// Presented frames written as PNG files the way the window shows them: every pixel opaque
// (a cleared screen may carry alpha 0, which the window ignores).
#pragma once

#include <optional>
#include <string>

#include "platform/core/image_store.h"

namespace shots {

// A rectangle of the frame, in pixels.
struct Area {
  int x, y, width, height;
};

// Writes `frame`, or only its `crop` (pixel for pixel), as an 8-bit RGB PNG. False when the
// crop does not lie inside the frame or the file could not be written.
bool WriteFramePng(const rt::Image& frame, const std::string& path, std::optional<Area> crop = {});

}  // namespace shots
