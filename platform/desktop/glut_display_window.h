// The window system as the display-mode steering sees it, in the program: freeglut moves
// and sizes the window, the window manager (when there is one) is asked through EWMH.
#pragma once

#include <optional>

#include "platform/desktop/display_mode_steering.h"
#include "platform/desktop/window_manager.h"
#include "platform/desktop/window_presenter.h"

namespace rt::desktop {

// Window thread only, with freeglut's window current; holds on to both arguments.
class GlutDisplayWindow final : public DisplayWindow {
 public:
  GlutDisplayWindow(std::optional<WindowManager>& manager, const WindowPresenter& presenter)
      : manager_(manager), presenter_(presenter) {}

  bool Managed() override { return manager_ && manager_->Manages(); }
  unsigned long Manager() override { return manager_ ? manager_->Supporting() : 0; }
  bool FullScreen() override { return manager_ && manager_->FullScreen(); }
  std::optional<FrameExtents> Frame() override {
    return manager_ ? manager_->Frame() : std::nullopt;
  }
  std::optional<ScreenRect> WorkArea() override {
    return manager_ ? manager_->WorkArea() : std::nullopt;
  }
  ScreenRect ClientPlace() override { return manager_ ? manager_->ClientPlace() : ScreenRect{}; }
  WindowSize Screen() override;
  WindowSize Picture() override { return {presenter_.frameWidth(), presenter_.frameHeight()}; }
  void RequestFullScreen(bool on) override {
    if (manager_) manager_->RequestFullScreen(on);
  }
  void Resize(int width, int height) override;
  void Move(int x, int y) override;

 private:
  std::optional<WindowManager>& manager_;
  const WindowPresenter& presenter_;
};

}  // namespace rt::desktop
