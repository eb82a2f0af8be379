// The game window's picture in OpenGL: the newest frame uploaded to a texture, put on the
// window by a framebuffer copy where it lands 1:1 or as a textured quad where it is scaled,
// and the modal panel drawn over it.
#pragma once

#include <GL/glew.h>

#include "platform/desktop/display_layout.h"
#include "platform/desktop/frame_exchange.h"
#include "platform/desktop/modal_panel.h"

namespace rt::desktop {

class WindowPresenter {
 public:
  // With the window's GL context current. Ends the process without OpenGL 1.2.
  void Init();
  // Puts the frame's pixels into the texture.
  void Upload(const ExchangedFrame& frame);
  // Draws the last uploaded frame in a window of this size as `mode` places it, and the
  // panel over it when there is one. The caller swaps the buffers.
  void Draw(DisplayMode mode, int windowWidth, int windowHeight, const PanelContent* panel);
  // The size of the last uploaded frame; 0 before the first.
  int frameWidth() const { return textureWidth_; }
  int frameHeight() const { return textureHeight_; }

 private:
  bool CopyFrame(const Viewport& v);
  void DrawFrame(DisplayMode mode, const Viewport& v);
  void DrawPanel(const PanelContent& panel, int windowWidth, int windowHeight);

  GLuint texture_ = 0;
  bool canBlit_ = false;
  GLuint framebuffer_ = 0;
  int framebufferWidth_ = 0;  // the texture's size when it was attached
  int framebufferHeight_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace rt::desktop
