// The freeglut window: its event loop, its callbacks and key events (Pause and Break
// through the window watch). The picture is the presenter's, and the display modes against
// the window manager are the steering's.
#include "platform/desktop/game_window.h"

#include <GL/glew.h>
// glew.h must come first.
#include <GL/freeglut.h>
#include <GL/freeglut_ucall.h>

#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/desktop/display_layout.h"
#include "platform/desktop/display_mode_steering.h"
#include "platform/desktop/glut_display_window.h"
#include "platform/desktop/window_manager.h"
#include "platform/desktop/window_presenter.h"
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

class GameWindow {
 public:
  GameWindow(DesktopHost& host, const std::atomic<bool>& leave) : host_(host), leave_(leave) {}

  void Create(const WindowOptions& options) {
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);  // no depth buffer: nothing is drawn in depth
    glutInitWindowSize(options.width, options.height);
    // Without a window manager full screen is the window moved to the corner and sized to
    // the screen; start it there.
    glutInitWindowPosition(0, 0);
    glutCreateWindow(options.title);
    presenter_.Init();
    watch_ = std::make_unique<WindowWatch>();
    manager_ = WindowManager::ForCurrentContext();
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
    FollowDisplayMode();
    if (settleTicks_ > 0) --settleTicks_;
    if (host_.frames().LastSequence() != shownSequence_ ||
        host_.panel().Version() != panelVersion_ || settleTicks_ > 0) {
      glutPostRedisplay();
    }
    glutTimerFuncUcall(
        kTickMs, [](int, void* self) { static_cast<GameWindow*>(self)->Tick(); }, 0, this);
  }

  // Alt+Enter acts at once, between ticks.
  void ApplyDisplayMode() {
    if (steering_.Apply(host_.displayMode())) Settle();
  }

  // The window watch reads the window's property changes along with its keys.
  void FollowDisplayMode() {
    std::vector<WindowChange> changes;
    for (unsigned long atom : watch_->TakeChangedProperties()) {
      if (!manager_) break;
      if (const std::optional<WindowChange> change = manager_->Classify(atom)) {
        changes.push_back(*change);
      }
    }
    const DisplayModeSteering::Outcome outcome = steering_.Tick(host_.displayMode(), changes);
    if (outcome.followed) host_.SetDisplayMode(*outcome.followed);
    if (outcome.applied) Settle();
  }

  void Settle() {
    settleTicks_ = kSettleTicks;
    glutPostRedisplay();
  }

  // freeglut reports every new size here, the window manager's too.
  void Reshape(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    Settle();
  }

  // A frame is uploaded only when a new one is ready; a plain redraw reuses the texture.
  // The mode is read once, so that one picture never mixes two modes.
  void Display() {
    if (watch_->WindowLost()) return;
    const DisplayMode mode = host_.displayMode();
    std::uint64_t uploaded = 0;
    double uploadSeconds = 0;
    if (const ExchangedFrame* frame = host_.frames().TakeNewest()) {
      const auto uploadStart = std::chrono::steady_clock::now();
      presenter_.Upload(*frame);
      uploadSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - uploadStart).count();
      shownSequence_ = frame->sequence;
      uploaded = frame->sequence;
    }
    panelVersion_ = host_.panel().Version();
    const std::optional<PanelContent> panel = host_.panel().Showing();
    presenter_.Draw(mode, windowWidth_, windowHeight_, panel ? &*panel : nullptr);
    glutSwapBuffers();
    if (uploaded != 0) host_.FrameShown(uploaded, uploadSeconds);
  }

  static Modifiers HeldModifiers() {
    const int held = glutGetModifiers();
    return {(held & GLUT_ACTIVE_SHIFT) != 0, (held & GLUT_ACTIVE_CTRL) != 0,
            (held & GLUT_ACTIVE_ALT) != 0};
  }

  // Pause and a key pressed together act in the order they were pressed, though the two
  // come in on different connections: the watch's order is the X server's.
  void OrdinaryKey(unsigned char key) { ActInOrder(MapOrdinaryKey(key, HeldModifiers())); }
  void SpecialKeyPressed(int key) { ActInOrder(MapSpecialKey(key, HeldModifiers())); }
  void ActInOrder(const KeyAction& reported) {
    watch_->CatchUp();  // the watch has seen this key too
    ReadWatchedKeys();
    for (const KeyAction& action : keyOrder_.Reported(reported)) Act(action);
  }
  void ActOnWatchedKeys() {
    ReadWatchedKeys();
    for (const KeyAction& action : keyOrder_.Tick()) Act(action);
  }
  void ReadWatchedKeys() {
    for (const WatchedKey& key : watch_->TakeKeys()) keyOrder_.Seen(key);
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
  WindowPresenter presenter_;
  int windowWidth_ = 1;
  int windowHeight_ = 1;
  std::uint64_t shownSequence_ = 0;
  std::uint64_t panelVersion_ = 0;
  int settleTicks_ = 0;
  bool closed_ = false;  // freeglut has destroyed the window
  std::unique_ptr<WindowWatch> watch_;
  KeyOrder keyOrder_;
  std::optional<WindowManager> manager_;  // none without an X window to ask about
  GlutDisplayWindow display_{manager_, presenter_};
  DisplayModeSteering steering_{display_};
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
