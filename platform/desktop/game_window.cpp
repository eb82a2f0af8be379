// The freeglut window: its event loop, the display modes kept in step with the window
// manager, and key events (Pause and Break through the window watch). The picture itself
// is the presenter's.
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
#include "platform/desktop/full_screen_sync.h"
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
    ++tick_;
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
    ApplyDisplayMode();
    FollowWindowManager();
    SizeWindowToFrame();
    FollowWindowSize();
    if (settleTicks_ > 0) --settleTicks_;
    if (host_.frames().LastSequence() != shownSequence_ ||
        host_.panel().Version() != panelVersion_ || settleTicks_ > 0) {
      glutPostRedisplay();
    }
    glutTimerFuncUcall(
        kTickMs, [](int, void* self) { static_cast<GameWindow*>(self)->Tick(); }, 0, this);
  }

  // Every change of mode asks for the full-screen state the mode needs, whatever the
  // window's state is now: freeglut's own full screen toggles from a flag of its own,
  // which goes wrong once the window manager has changed the state itself.
  void ApplyDisplayMode() {
    const DisplayMode mode = host_.displayMode();
    if (modeApplied_ && mode == appliedMode_) return;
    const bool startUp = !modeApplied_;
    Applied(mode);
    if (startUp && !IsFullScreen(mode)) return;  // the start-up window has its own size
    wantFullScreen_ = IsFullScreen(mode);
    wantSince_ = tick_;
    RequestFullScreen();
  }

  void Applied(DisplayMode mode) {
    appliedMode_ = mode;
    modeApplied_ = true;
    settleTicks_ = kSettleTicks;
    glutPostRedisplay();
  }

  // A window manager ignores requests about a window it has not taken in yet: the request
  // waits for that (one that never says so gets it after a while), asked again on every
  // tick. Without a window manager the window covers the screen by itself.
  void RequestFullScreen() {
    if (!wantFullScreen_) return;
    const bool on = *wantFullScreen_;
    if (manager_ && manager_->Running()) {
      if (!manager_->Manages() && tick_ - wantSince_ < FullScreenSync::kLandTicks) return;
      manager_->RequestFullScreen(on);
      sync_.Requested(on, tick_);
      // The window manager changes nothing when the window has that state already.
      if (manager_->FullScreen() == on) Observe(on);
    } else if (on) {
      glutPositionWindow(0, 0);
      glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    } else {
      sizeToFrame_ = true;
    }
    wantFullScreen_.reset();
  }

  // The window's real full-screen state decides. Back from full screen the window takes
  // windowed mode's size once the window manager has let it go; taken out of full screen
  // by the window manager it shows windowed mode, and put into full screen, the stretched
  // mode, and the next Alt+Enter goes on from there.
  void FollowWindowManager() {
    if (!manager_) return;
    bool stateChanged = false, frameChanged = false;
    for (unsigned long atom : watch_->TakeChangedProperties()) {
      switch (manager_->Classify(atom)) {
        case WindowManager::Property::FullScreenState: stateChanged = true; break;
        case WindowManager::Property::FrameExtents: frameChanged = true; break;
        case WindowManager::Property::Other: break;
      }
    }
    RequestFullScreen();
    if (stateChanged || sync_.Overdue(tick_)) Observe(manager_->FullScreen());
    if (frameChanged && sizedUnderFrame_ && !IsFullScreen(appliedMode_)) sizeToFrame_ = true;
  }

  void Observe(bool fullScreen) {
    switch (sync_.Observed(fullScreen, tick_)) {
      case FullScreenSync::Seen::Landed:
        if (!fullScreen) sizeToFrame_ = true;
        break;
      case FullScreenSync::Seen::ManagerChanged: {
        const DisplayMode mode = fullScreen ? DisplayMode::Stretched : DisplayMode::Windowed;
        host_.SetDisplayMode(mode);
        Applied(mode);
        wantFullScreen_.reset();
        if (!fullScreen) sizeToFrame_ = true;
        break;
      }
      case FullScreenSync::Seen::Nothing: break;
    }
  }

  // The size freeglut last learnt from the server, in case a reshape was not reported.
  void FollowWindowSize() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    if (width > 0 && height > 0 && (width != windowWidth_ || height != windowHeight_)) {
      Reshape(width, height);
    }
  }

  // Out of full screen the window takes the frame's own size, or the largest with its
  // aspect that fits the room the desktop leaves it, and is moved into that room where
  // part of it lies outside; only the start-up window has a size of its own. The window
  // manager may put its frame back (or change it) after the window has left full screen:
  // then this is done again.
  void SizeWindowToFrame() {
    if (!sizeToFrame_) return;
    sizeToFrame_ = false;
    if (IsFullScreen(appliedMode_)) return;
    const int screenWidth = glutGet(GLUT_SCREEN_WIDTH), screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
    if (!manager_ || !manager_->Running()) {
      const WindowSize size = WindowedSize(presenter_.frameWidth(), presenter_.frameHeight(),
                                           screenWidth, screenHeight);
      if (size.width > 0) glutReshapeWindow(size.width, size.height);
      return;
    }
    const std::optional<FrameExtents> frame = manager_->Frame();
    sizedUnderFrame_ = true;
    const ScreenRect room = ClientRoom(manager_->WorkArea(), frame, screenWidth, screenHeight);
    const WindowSize size =
        WindowedSize(presenter_.frameWidth(), presenter_.frameHeight(), room.width, room.height);
    if (size.width <= 0) return;
    glutReshapeWindow(size.width, size.height);
    const ScreenRect at = manager_->ClientPlace();
    const ScreenRect place = PlaceInside(room, at.x, at.y, size.width, size.height);
    if (place.x != at.x || place.y != at.y) {
      // The window manager places the frame's corner where the window is asked to go.
      const FrameExtents f = frame.value_or(FrameExtents{});
      glutPositionWindow(place.x - f.left, place.y - f.top);
    }
  }

  void Reshape(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    settleTicks_ = kSettleTicks;
    glutPostRedisplay();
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
    for (const WatchedKey& key : watch_->TakeKeys()) keyOrder_.Seen(key);
    for (const KeyAction& action : keyOrder_.Reported(reported)) Act(action);
  }
  void ActOnWatchedKeys() {
    for (const WatchedKey& key : watch_->TakeKeys()) keyOrder_.Seen(key);
    for (const KeyAction& action : keyOrder_.Tick()) Act(action);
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
  DisplayMode appliedMode_ = DisplayMode::Windowed;
  bool modeApplied_ = false;
  bool sizeToFrame_ = false;
  bool sizedUnderFrame_ = false;  // windowed mode sized under a window manager's frame
  std::optional<bool> wantFullScreen_;  // a full-screen state still to ask for
  long wantSince_ = 0;
  FullScreenSync sync_;
  long tick_ = 0;
  int settleTicks_ = 0;
  bool closed_ = false;  // freeglut has destroyed the window
  std::unique_ptr<WindowWatch> watch_;
  KeyOrder keyOrder_;
  std::optional<WindowManager> manager_;  // none without an X window to ask about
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
