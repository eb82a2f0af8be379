// The freeglut window: presentation of the newest frame as a texture, display modes,
// key events (Pause and Break through the window watch) and the modal panel.
#include "platform/desktop/game_window.h"

#include <GL/glew.h>
// glew.h must come first.
#include <GL/freeglut.h>
#include <GL/freeglut_ucall.h>

#include <algorithm>
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/desktop/display_layout.h"
#include "platform/desktop/window_watch.h"

namespace rt::desktop {

namespace {

static_assert(static_cast<int>(SpecialKey::F1) == GLUT_KEY_F1 &&
                  static_cast<int>(SpecialKey::F12) == GLUT_KEY_F12 &&
                  static_cast<int>(SpecialKey::Left) == GLUT_KEY_LEFT &&
                  static_cast<int>(SpecialKey::Insert) == GLUT_KEY_INSERT &&
                  static_cast<int>(SpecialKey::Delete) == GLUT_KEY_DELETE &&
                  static_cast<int>(SpecialKey::ShiftLeft) == GLUT_KEY_SHIFT_L &&
                  static_cast<int>(SpecialKey::AltRight) == GLUT_KEY_ALT_R,
              "SpecialKey must use freeglut's numbers");

constexpr unsigned kTickMs = 16;  // about 60 redraw checks a second
// After a change of display mode or window size the window is redrawn on every tick for
// this long: a window that shrinks gets no expose event, and a redraw that ran before the
// X server applied the new size would otherwise stay on screen until the next new frame,
// which on a still screen may never come.
constexpr int kSettleTicks = 30;

// The panel's look: the 9 x 15 GLUT font, grey body, dark title bar.
void* const kPanelFont = GLUT_BITMAP_9_BY_15;
constexpr int kPanelLineHeight = 20;
constexpr int kPanelPadding = 14;
constexpr int kPanelTextDescent = 5;
constexpr float kPanelBody[3] = {0.83f, 0.83f, 0.83f};
constexpr float kPanelTitleBar[3] = {0.0f, 0.0f, 0.5f};
constexpr float kPanelBorder[3] = {0.2f, 0.2f, 0.2f};

class GameWindow {
 public:
  GameWindow(DesktopHost& host, const std::atomic<bool>& leave) : host_(host), leave_(leave) {}

  void Create(const WindowOptions& options) {
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);  // no depth buffer: nothing is drawn in depth
    glutInitWindowSize(options.width, options.height);
    // Without a window manager freeglut's full screen moves the window by minus its own
    // position, and its default position is -1,-1: start at the corner so full screen
    // covers the display exactly.
    glutInitWindowPosition(0, 0);
    glutCreateWindow(options.title);
    InitGl();
    watch_ = std::make_unique<WindowWatch>();
    glutDisplayFuncUcall([](void* self) { static_cast<GameWindow*>(self)->Display(); }, this);
    glutReshapeFuncUcall(
        [](int w, int h, void* self) { static_cast<GameWindow*>(self)->Reshape(w, h); }, this);
    glutKeyboardFuncUcall([](unsigned char key, int, int,
                             void* self) { static_cast<GameWindow*>(self)->OrdinaryKey(key); },
                          this);
    glutSpecialFuncUcall([](int key, int, int,
                            void* self) { static_cast<GameWindow*>(self)->SpecialKeyPressed(key); },
                         this);
    glutCloseFuncUcall([](void* self) { static_cast<GameWindow*>(self)->Closed(); }, this);
    glutTimerFuncUcall(
        kTickMs, [](int, void* self) { static_cast<GameWindow*>(self)->Tick(); }, 0, this);
  }

 private:
  // The frame path needs only textures with BGRA data (OpenGL 1.2), so a driver without
  // framebuffer objects still shows the game: say so on stderr and carry on. Without
  // OpenGL 1.2 the frames cannot be shown at all, and the program ends.
  void InitGl() {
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

  void Tick() {
    // freeglut may still run a timer in the pass of its loop that destroyed the window;
    // any call on the window then would end the process ("no current window").
    if (closed_) return;
    ActOnWatchedKeys();
    if (watch_->WindowLost()) {
      // Destroyed by another client or its connection lost: stop as if closed.
      host_.WindowGone();
      glutLeaveMainLoop();
      return;
    }
    if (leave_.load()) {
      glutLeaveMainLoop();
      return;
    }
    SizeWindowToFrame();
    ApplyDisplayMode();
    FollowWindowSize();
    if (settleTicks_ > 0) --settleTicks_;
    if (host_.frames().LastSequence() != shownSequence_ ||
        host_.panel().Version() != panelVersion_ || settleTicks_ > 0) {
      glutPostRedisplay();
    }
    glutTimerFuncUcall(
        kTickMs, [](int, void* self) { static_cast<GameWindow*>(self)->Tick(); }, 0, this);
  }

  void ApplyDisplayMode() {
    const DisplayMode mode = host_.displayMode();
    if (modeApplied_ && mode == appliedMode_) return;
    const bool wasFullScreen = modeApplied_ && IsFullScreen(appliedMode_);
    if (IsFullScreen(mode) && !wasFullScreen) glutFullScreen();
    if (!IsFullScreen(mode) && wasFullScreen) {
      glutLeaveFullScreen();
      sizeToFrame_ = true;
    }
    appliedMode_ = mode;
    modeApplied_ = true;
    settleTicks_ = kSettleTicks;
    glutPostRedisplay();
  }

  // The size freeglut last learnt from the server, in case a reshape was not reported.
  void FollowWindowSize() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    if (width > 0 && height > 0 && (width != windowWidth_ || height != windowHeight_)) {
      Reshape(width, height);
    }
  }

  // Back from full screen the window takes the frame's own size, or the largest with its
  // aspect that fits the desktop; only the start-up window has a size of its own. freeglut
  // puts back the old size while it leaves full screen, so this waits for the next tick.
  void SizeWindowToFrame() {
    if (!sizeToFrame_) return;
    sizeToFrame_ = false;
    if (IsFullScreen(appliedMode_)) return;
    const WindowSize size = WindowedSize(textureWidth_, textureHeight_,
                                         glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    if (size.width > 0) glutReshapeWindow(size.width, size.height);
  }

  void Reshape(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    settleTicks_ = kSettleTicks;
    glutPostRedisplay();
  }

  // A frame is uploaded only when a new one is ready; a plain redraw reuses the texture.
  // Unsized GL_RGBA with BGRA data in 8_8_8_8_REV order is the pixels' own layout, so the
  // driver copies instead of converting every pixel.
  void Display() {
    if (watch_->WindowLost()) return;
    std::uint64_t uploaded = 0;
    double uploadSeconds = 0;
    if (const ExchangedFrame* frame = host_.frames().TakeNewest()) {
      const auto uploadStart = std::chrono::steady_clock::now();
      glBindTexture(GL_TEXTURE_2D, texture_);
      if (frame->width != textureWidth_ || frame->height != textureHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame->width, frame->height, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, frame->pixels.data());
        textureWidth_ = frame->width;
        textureHeight_ = frame->height;
      } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame->width, frame->height, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, frame->pixels.data());
      }
      uploadSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - uploadStart).count();
      shownSequence_ = frame->sequence;
      uploaded = frame->sequence;
    }
    glViewport(0, 0, windowWidth_, windowHeight_);
    const Viewport v = ViewportFor(host_.displayMode(), windowWidth_, windowHeight_,
                                   textureWidth_, textureHeight_);
    const bool haveFrame = textureWidth_ > 0 && textureHeight_ > 0;
    const bool copy =
        haveFrame && canBlit_ && MapsOneToOne(host_.displayMode(), v, textureWidth_, textureHeight_);
    // A copy that covers the whole window leaves nothing to clear.
    if (!copy || v.width != windowWidth_ || v.height != windowHeight_) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    if (haveFrame && !(copy && CopyFrame(v))) DrawFrame(v);
    panelVersion_ = host_.panel().Version();
    if (auto panel = host_.panel().Showing()) DrawPanel(*panel);
    glutSwapBuffers();
    if (uploaded != 0) host_.FrameShown(uploaded, uploadSeconds);
  }

  // A frame that maps 1:1 is copied from the texture into the window: software GL serves
  // that with a plain copy, where the textured quad costs a full rasterising pass. The
  // rows are flipped on the way, as GL counts them from the bottom.
  bool CopyFrame(const Viewport& v) {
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
    glBlitFramebuffer(0, 0, textureWidth_, textureHeight_, v.x, v.y + v.height, v.x + v.width,
                      v.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
  }

  void DrawFrame(const Viewport& v) {
    const DisplayMode mode = host_.displayMode();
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

  static void FillRect(int x, int y, int width, int height, const float (&rgb)[3]) {
    glColor3fv(rgb);
    glRecti(x, y, x + width, y + height);
  }

  static const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.c_str());
  }
  static int TextWidth(const std::string& text) {
    return glutBitmapLength(kPanelFont, Bytes(text));
  }
  static void Text(int x, int baseline, const std::string& text) {
    glRasterPos2i(x, baseline);
    glutBitmapString(kPanelFont, Bytes(text));
  }

  void DrawPanel(const PanelContent& panel) {
    glViewport(0, 0, windowWidth_, windowHeight_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, windowWidth_, windowHeight_, 0, -1, 1);  // window pixels, origin top left
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    int textWidth = std::max(TextWidth(panel.caption), TextWidth(panel.keysHint));
    for (const std::string& line : panel.lines) textWidth = std::max(textWidth, TextWidth(line));
    const int bodyLines = static_cast<int>(panel.lines.size()) + 2;  // a gap, then the hint
    const int width = textWidth + 2 * kPanelPadding;
    const int height = kPanelLineHeight * (bodyLines + 1) + 2 * kPanelPadding;
    const int left = (windowWidth_ - width) / 2;
    const int top = (windowHeight_ - height) / 2;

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

  static Modifiers HeldModifiers() {
    const int held = glutGetModifiers();
    return {(held & GLUT_ACTIVE_SHIFT) != 0, (held & GLUT_ACTIVE_CTRL) != 0,
            (held & GLUT_ACTIVE_ALT) != 0};
  }

  // A Pause pressed just before a key acts before it, though the two come in on different
  // connections: the watch is read first.
  void OrdinaryKey(unsigned char key) {
    ActOnWatchedKeys();
    Act(MapOrdinaryKey(key, HeldModifiers()));
  }
  void SpecialKeyPressed(int key) {
    ActOnWatchedKeys();
    Act(MapSpecialKey(key, HeldModifiers()));
  }
  void ActOnWatchedKeys() {
    for (const KeyAction& action : watch_->TakeKeys()) Act(action);
  }

  void Act(const KeyAction& action) {
    if (action.kind == KeyActionKind::CycleDisplayMode) {
      host_.SetDisplayMode(NextDisplayMode(host_.displayMode()));
      ApplyDisplayMode();
      return;
    }
    if (action.kind != KeyActionKind::Stop && host_.panel().Active()) {
      AnswerPanel(action);
      return;
    }
    host_.DeliverKey(action);
  }

  // While a panel waits, keys answer it and nothing reaches the game.
  void AnswerPanel(const KeyAction& action) {
    if (action.kind != KeyActionKind::GameKey) return;
    const std::string& code = action.code;
    if (code == "y" || code == "Y" || code == kKeyEnter) host_.panel().Answer(true);
    if (code == "n" || code == "N" || code == kKeyEsc) host_.panel().Answer(false);
  }

  void Closed() {
    closed_ = true;
    host_.WindowGone();
  }

  DesktopHost& host_;
  const std::atomic<bool>& leave_;
  GLuint texture_ = 0;
  bool canBlit_ = false;
  GLuint framebuffer_ = 0;
  int framebufferWidth_ = 0;  // the texture's size when it was attached
  int framebufferHeight_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int windowWidth_ = 1;
  int windowHeight_ = 1;
  std::uint64_t shownSequence_ = 0;
  std::uint64_t panelVersion_ = 0;
  DisplayMode appliedMode_ = DisplayMode::Windowed;
  bool modeApplied_ = false;
  bool sizeToFrame_ = false;
  int settleTicks_ = 0;
  bool closed_ = false;  // freeglut has destroyed the window
  std::unique_ptr<WindowWatch> watch_;
};

}  // namespace

void RunGameWindow(DesktopHost& host, int& argc, char** argv, const std::atomic<bool>& leave,
                   const WindowOptions& options) {
  // freeglut ends the process on errors such as a display that cannot be opened; do it
  // without running static destructors under the feet of the game thread.
  glutInitErrorFunc([](const char* format, va_list args) {
    std::fprintf(stderr, "freeglut: ");
    std::vfprintf(stderr, format, args);
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  });
  glutInit(&argc, argv);
  GameWindow window(host, leave);
  window.Create(options);
  glutMainLoop();
  host.WindowGone();
}

}  // namespace rt::desktop
