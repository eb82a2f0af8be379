// The image and drawing operations of the Runtime: handles are checked and coordinates
// turned into whole pixels here; the drawing itself is draw.h's and the files
// image_file.h's. Each operation does nothing while an error is pending and ends with
// the per-step check.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/draw.h"
#include "platform/core/image_file.h"
#include "platform/runtime.h"

namespace rt {
namespace {

// NewImage accepts only this depth; any other bitsPerPixel raises an illegal function call,
// whatever the size.
constexpr int kImageBitsPerPixel = 32;

// The path as the report of an error names it: absolute, so that a user sees which
// folder the program looked in.
std::string AbsolutePath(const std::string& path) {
  // The error_code overload does not throw; when it fails, the report names the path exactly as it
  // was given.
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

}  // namespace

// The handle stays kFailedImage when an error is already pending or the arguments are rejected.
// LineEventCheck runs on every path, so pause, stop and a pending error are handled even when
// nothing is created.
Handle Runtime::NewImage(int width, int height, int bitsPerPixel) {
  Handle handle = kFailedImage;
  if (PendingError() == 0) {
    if (bitsPerPixel != kImageBitsPerPixel || !FitsImageLimits(width, height)) {
      RaiseError(kIllegalFunctionCall);
    } else {
      handle = images_.Add(Image(width, height));
    }
  }
  LineEventCheck();
  return handle;
}

void Runtime::SetScreenImage(Handle image) {
  if (PendingError() == 0) {
    if (images_.Find(image) == nullptr) {
      RaiseInvalidHandle(image);
    } else {
      // Any other image becomes the screen, and the kScreen handle itself is left as it is; either
      // way, drawing afterwards goes to kScreen.
      if (image != kScreen) images_.SetScreen(image);
      images_.destination = kScreen;
    }
  }
  LineEventCheck();
}

Handle Runtime::LoadImageFile(const std::string& path) {
  Handle handle = kFailedImage;
  if (PendingError() == 0) {
    // This is the problem that gets recorded if ReadImageFile fails without naming another.
    ImageFileProblem problem = ImageFileProblem::kUndecodable;
    if (auto image = ReadImageFile(path, &problem)) {
      handle = images_.Add(std::move(*image));
    } else {
      // A failed load raises no error here. It is only recorded, under its absolute path, and the
      // caller gets kFailedImage.
      errors_.failedLoads.push_back({AbsolutePath(path), problem});
    }
  }
  LineEventCheck();
  return handle;
}

bool Runtime::FileExists(const std::string& path) {
  const bool found = IsRegularFile(path);
  // fileFound latches: once any file has been found, later misses are no longer recorded. For
  // example, two misses of "a.png" before any hit leave one entry, and after a hit on "b.png" no
  // further misses are kept.
  errors_.fileFound |= found;
  if (!found && !errors_.fileFound) {
    FailedLoad miss{AbsolutePath(path), ImageFileProblem::kMissing};
    const auto same = [&](const FailedLoad& f) { return f.path == miss.path; };
    if (std::none_of(errors_.unfoundFiles.begin(), errors_.unfoundFiles.end(), same)) {
      errors_.unfoundFiles.push_back(std::move(miss));
    }
  }
  return found;
}

void Runtime::SetDestination(Handle image) {
  if (PendingError() == 0) {
    if (images_.Find(image) == nullptr) {
      RaiseInvalidHandle(image);
    } else {
      images_.destination = image;
    }
  }
  LineEventCheck();
}

// The handle is returned without checking that it still names an image.
Handle Runtime::Destination() const { return images_.destination; }

void Runtime::SetClearColor(Color color, Handle image) {
  if (PendingError() == 0) {
    if (Image* target = images_.Find(image)) {
      MakeColorTransparent(*target, color);
    } else {
      RaiseInvalidHandle(image);
    }
  }
  LineEventCheck();
}

void Runtime::ClearImage() {
  if (PendingError() == 0) {
    if (Image* target = images_.Find(images_.destination)) {
      // The destination is cleared to its own text background colour, and its cursor goes back to
      // the top-left cell (1, 1).
      FillImage(*target, target->text.backColor);
      target->text.row = 1;
      target->text.column = 1;
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
}

namespace {

// The checks every blit shares: both handles must name images (258), and an image is
// never drawn onto itself (5). Runs `draw(target, source)` when they pass.
template <typename Draw>
void BlitBetween(Runtime& runtime, Handle source, Handle target, Draw draw) {
  if (runtime.PendingError() == 0) {
    // Both images are looked up before either is checked, so when both are missing the source
    // handle is the one reported.
    Image* from = runtime.images().Find(source);
    Image* to = runtime.images().Find(target);
    if (from == nullptr || to == nullptr) {
      runtime.RaiseInvalidHandle(from == nullptr ? source : target);
    } else if (from == to) {
      runtime.RaiseDrawnOntoItself(source);
    } else {
      draw(*to, *from);
    }
  }
  runtime.LineEventCheck();
}

}  // namespace

void Runtime::BlitImage(Point at, Handle source) {
  // This form always draws into the current destination.
  BlitBetween(*this, source, images_.destination, [&](Image& to, const Image& from) {
    BlitWhole(to, from, PixelCoord(at.x), PixelCoord(at.y));
  });
}

void Runtime::BlitImage(Point at, Handle source, Handle target, Rect sourceCell) {
  BlitBetween(*this, source, target, [&](Image& to, const Image& from) {
    // Each corner of the source cell is rounded to a whole pixel separately, just like the target
    // point.
    BlitCell(to, from, PixelCoord(at.x), PixelCoord(at.y), PixelCoord(sourceCell.x1),
             PixelCoord(sourceCell.y1), PixelCoord(sourceCell.x2), PixelCoord(sourceCell.y2));
  });
}

void Runtime::BlitImage(Rect into, Handle source, Handle target) {
  BlitBetween(*this, source, target, [&](Image& to, const Image& from) {
    BlitStretched(to, from, PixelCoord(into.x1), PixelCoord(into.y1), PixelCoord(into.x2),
                  PixelCoord(into.y2));
  });
}

void Runtime::DrawLineOrBox(Point a, Point b, Color color, BoxKind kind) {
  if (PendingError() == 0) {
    if (Image* to = images_.Find(images_.destination)) {
      const int x1 = PixelCoord(a.x), y1 = PixelCoord(a.y), x2 = PixelCoord(b.x), y2 = PixelCoord(b.y);
      switch (kind) {
        case BoxKind::Line: DrawLine(*to, x1, y1, x2, y2, color); break;
        case BoxKind::Box: DrawBox(*to, x1, y1, x2, y2, color); break;
        case BoxKind::FilledBox: FillBox(*to, x1, y1, x2, y2, color); break;
      }
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
}

void Runtime::DrawCircle(Point centre, double radius, Color color, std::optional<double> aspect) {
  if (PendingError() == 0) {
    if (Image* to = images_.Find(images_.destination)) {
      // The aspect scales only the vertical radius: radius 10 with aspect 0.5 gives 10 across and
      // 5 down, and no aspect gives a circle.
      const double vertical = aspect ? *aspect * radius : radius;
      DrawEllipse(*to, PixelCoord(centre.x), PixelCoord(centre.y), radius, vertical, color);
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
}

void Runtime::FloodFill(Point at, Color fill, Color border) {
  if (PendingError() == 0) {
    if (Image* to = images_.Find(images_.destination)) {
      // The rt:: qualification picks the drawing function rather than this member of the same
      // name.
      rt::FloodFill(*to, PixelCoord(at.x), PixelCoord(at.y), fill, border);
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
}

void Runtime::PlotPixel(Point at, Color color) {
  if (PendingError() == 0) {
    if (Image* to = images_.Find(images_.destination)) {
      // Qualified as above, so this calls the pixel writer and not Runtime::PlotPixel again.
      rt::PlotPixel(*to, PixelCoord(at.x), PixelCoord(at.y), color);
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
}

}  // namespace rt
