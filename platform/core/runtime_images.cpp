// Placeholder until the graphics work lands: images, drawing and image files.
#include "platform/runtime.h"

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

Handle Runtime::NewImage(int, int, int) { return kFailedImage; }
void Runtime::SetScreenImage(Handle) {}
Handle Runtime::LoadImageFile(const std::string&) { return kFailedImage; }
bool Runtime::FileExists(const std::string&) const { return false; }
void Runtime::SetDestination(Handle) {}
Handle Runtime::Destination() const { return images_.destination; }
void Runtime::SetClearColor(Color, Handle) {}
void Runtime::ClearImage() {}
void Runtime::BlitImage(Point, Handle) {}
void Runtime::BlitImage(Point, Handle, Handle, Rect) {}
void Runtime::BlitImage(Rect, Handle, Handle) {}
void Runtime::DrawLineOrBox(Point, Point, Color, BoxKind) {}
void Runtime::DrawCircle(Point, double, Color, std::optional<double>) {}
void Runtime::FloodFill(Point, Color, Color) {}
void Runtime::PlotPixel(Point, Color) {}

}  // namespace rt
