// Presented frames written as PNG files the way the window shows them: every pixel opaque
// (a cleared screen may carry alpha 0, which the window ignores).
#pragma once

#include <string>

#include "platform/core/image_store.h"

namespace shots {

// Writes `frame` as an 8-bit RGB PNG; at half size (each 2 x 2 block averaged) when
// `halfSize`. False when the file could not be written.
bool WriteFramePng(const rt::Image& frame, const std::string& path, bool halfSize);

}  // namespace shots
