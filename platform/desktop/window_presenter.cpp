// OpenGL 1.2 with BGRA textures for every frame; framebuffer objects, where the driver has
// them, for the 1:1 copy; freeglut's bitmap font for the panel.
#include "platform/desktop/window_presenter.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace rt::desktop {

namespace {

// The panel's look: the 9 x 15 GLUT font, grey body, dark title bar.
void* const kPanelFont = GLUT_BITMAP_9_BY_15;
constexpr int kPanelLineHeight = 20;
constexpr int kPanelPadding = 14;
constexpr int kPanelTextDescent = 5;
constexpr float kPanelBody[3] = {0.83f, 0.83f, 0.83f};
constexpr float kPanelTitleBar[3] = {0.0f, 0.0f, 0.5f};
constexpr float kPanelBorder[3] = {0.2f, 0.2f, 0.2f};

void FillRect(int x, int y, int width, int height, const float (&rgb)[3]) {
  glColor3fv(rgb);
  glRecti(x, y, x + width, y + height);
}

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.c_str());
}
int TextWidth(const std::string& text) { return glutBitmapLength(kPanelFont, Bytes(text)); }
void Text(int x, int baseline, const std::string& text) {
  glRasterPos2i(x, baseline);
  glutBitmapString(kPanelFont, Bytes(text));
}

}  // namespace

// The frame path needs only textures with BGRA data (OpenGL 1.2), so a driver without
// framebuffer objects still shows the game: say so on stderr and carry on. Without
// OpenGL 1.2 the frames cannot be shown at all, and the program ends.
void WindowPresenter::Init() {
  const GLenum status = glewInit();
  if (status != GLEW_OK) {
    std::fprintf(stderr, "GLEW: %s\n", reinterpret_cast<const char*>(glewGetErrorString(status)));
  } else {
    if (!GLEW_VERSION_1_2) {
      std::fprintf(stderr, "OpenGL 1.2 is needed to show the game\n");
      std::exit(EXIT_FAILURE);
    }
    canBlit_ = GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object;
    if (!canBlit_) {
      std::fprintf(stderr, "Note: no framebuffer objects; presenting frames without them\n");
    }
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

// Unsized GL_RGBA with BGRA data in 8_8_8_8_REV order is the pixels' own layout, so the
// driver copies instead of converting every pixel.
void WindowPresenter::Upload(const ExchangedFrame& frame) {
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (frame.width != textureWidth_ || frame.height != textureHeight_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame.width, frame.height, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, frame.pixels.data());
    textureWidth_ = frame.width;
    textureHeight_ = frame.height;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, frame.pixels.data());
  }
}

void WindowPresenter::Draw(DisplayMode mode, int windowWidth, int windowHeight,
                           const PanelContent* panel) {
  glViewport(0, 0, windowWidth, windowHeight);
  const Viewport v = ViewportFor(mode, windowWidth, windowHeight, textureWidth_, textureHeight_);
  const bool haveFrame = textureWidth_ > 0 && textureHeight_ > 0;
  const bool copy = haveFrame && canBlit_ && MapsOneToOne(v, textureWidth_, textureHeight_);
  // A copy that covers the whole window leaves nothing to clear.
  if (!copy || v.width != windowWidth || v.height != windowHeight) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (haveFrame && !(copy && CopyFrame(v))) DrawFrame(mode, v);
  if (panel) DrawPanel(*panel, windowWidth, windowHeight);
}

// A frame that maps 1:1 is copied from the texture into the window: software GL serves
// that with a plain copy, where the textured quad costs a full rasterising pass. The
// rows are flipped on the way, as GL counts them from the bottom.
bool WindowPresenter::CopyFrame(const Viewport& v) {
  if (framebuffer_ == 0) glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (framebufferWidth_ != textureWidth_ || framebufferHeight_ != textureHeight_) {
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      canBlit_ = false;
      return false;
    }
    framebufferWidth_ = textureWidth_;
    framebufferHeight_ = textureHeight_;
  }
  glBlitFramebuffer(0, 0, textureWidth_, textureHeight_, v.x, v.y + v.height, v.x + v.width, v.y,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

void WindowPresenter::DrawFrame(DisplayMode mode, const Viewport& v) {
  glViewport(v.x, v.y, v.width, v.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 1, 0, -1, 1);  // top row of the frame at the top
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_);
  const GLint filter = IsSmoothed(mode) ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(1, 0);
  glVertex2f(1, 0);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(0, 1);
  glVertex2f(0, 1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

void WindowPresenter::DrawPanel(const PanelContent& panel, int windowWidth, int windowHeight) {
  glViewport(0, 0, windowWidth, windowHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, windowWidth, windowHeight, 0, -1, 1);  // window pixels, origin top left
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  int textWidth = std::max(TextWidth(panel.caption), TextWidth(panel.keysHint));
  for (const std::string& line : panel.lines) textWidth = std::max(textWidth, TextWidth(line));
  const int bodyLines = static_cast<int>(panel.lines.size()) + 2;  // a gap, then the hint
  const int width = textWidth + 2 * kPanelPadding;
  const int height = kPanelLineHeight * (bodyLines + 1) + 2 * kPanelPadding;
  const int left = (windowWidth - width) / 2;
  const int top = (windowHeight - height) / 2;

  FillRect(left - 2, top - 2, width + 4, height + 4, kPanelBorder);
  FillRect(left, top, width, height, kPanelBody);
  FillRect(left, top, width, kPanelLineHeight + kPanelPadding, kPanelTitleBar);
  glColor3f(1, 1, 1);
  int baseline = top + kPanelPadding / 2 + kPanelLineHeight - kPanelTextDescent;
  Text(left + kPanelPadding, baseline, panel.caption);
  glColor3f(0, 0, 0);
  baseline += kPanelPadding + kPanelLineHeight;
  for (const std::string& line : panel.lines) {
    Text(left + kPanelPadding, baseline, line);
    baseline += kPanelLineHeight;
  }
  baseline += kPanelLineHeight;
  Text(left + kPanelPadding, baseline, panel.keysHint);
}

}  // namespace rt::desktop
