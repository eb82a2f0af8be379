// The display modes against a scripted window manager: the sequences the window-manager
// end-to-end test plays, and the window managers' habits that broke them (a frame
// published late, a window covering the screen taken for a full-screen one, a request
// refused or undone, a window manager that starts or ends meanwhile).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/display_mode_steering.h"

namespace rt::desktop {
namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 720;

// How the scripted window manager answers.
struct Habits {
  std::string name;
  bool running = true;
  long answerTicks = 2;  // a request to its state change
  long frameTicks = 1;   // the state change to the frame published for it; -1: never
  std::optional<FrameExtents> windowedFrame = FrameExtents{1, 1, 20, 5};
  // What reading the frame gives while in full screen (and before the windowed frame
  // is published): openbox and metacity publish 0,0,0,0; some publish nothing.
  std::optional<FrameExtents> fullScreenFrame = FrameExtents{};
  bool coverMeansFullScreen = false;  // metacity: a window covering the screen is made full screen
  bool refuses = false;
  bool stateAgainAfterFrame = false;  // openbox sets the state again, unchanged
};

// The window system with a scripted window manager; it records what it is asked to do.
class FakeWindow : public DisplayWindow {
 public:
  explicit FakeWindow(const Habits& habits) : habits_(habits), running_(habits.running) {
    frame_ = habits.fullScreenFrame;
  }

  bool Managed() override { return running_; }
  unsigned long Manager() override { return running_ ? manager_ : 0; }
  bool FullScreen() override { return running_ && fullScreen_; }
  std::optional<FrameExtents> Frame() override { return running_ ? frame_ : std::nullopt; }
  std::optional<ScreenRect> WorkArea() override {
    if (!running_) return std::nullopt;
    return ScreenRect{0, 0, kScreenWidth, kScreenHeight};
  }
  ScreenRect ClientPlace() override { return {client_.x, client_.y, 0, 0}; }
  WindowSize Screen() override { return {kScreenWidth, kScreenHeight}; }
  WindowSize Picture() override { return {1280, 720}; }
  void RequestFullScreen(bool on) override {
    calls.push_back(on ? "add" : "remove");
    if (habits_.refuses) return;
    // The window manager changes nothing when the window has that state already.
    if (on != fullScreen_) At(tick_ + habits_.answerTicks, [this, on] { SetFullScreen(on); });
  }
  void Resize(int width, int height) override {
    calls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    client_.width = width;
    client_.height = height;
    const FrameExtents f = frame_.value_or(FrameExtents{});
    if (running_ && habits_.coverMeansFullScreen && !fullScreen_ &&
        width + f.left + f.right >= kScreenWidth && height + f.top + f.bottom >= kScreenHeight) {
      At(tick_ + 2, [this] { SetFullScreen(true); });
    }
  }
  void Move(int x, int y) override {
    calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    const FrameExtents f = frame_.value_or(FrameExtents{});
    client_.x = x + f.left;
    client_.y = y + f.top;
  }

  // The window manager's own change of the state (its Alt+F11, wmctrl).
  void ManagerSets(bool on) { SetFullScreen(on); }
  // The window manager publishes its frame again, with these values.
  void Publish(std::optional<FrameExtents> frame) {
    frame_ = frame;
    changes_.push_back(WindowChange::FrameExtents);
  }
  void SetRunning(bool running) { running_ = running; }
  // Another instance takes the window in: the one that ended left it at its first size,
  // and the new one publishes the same frame.
  void Restart() {
    ++manager_;
    client_.width = 640;
    client_.height = 400;
    Publish(frame_);
  }
  // The window manager undoes our next removal of full screen this long after it.
  void BounceNextRemove(long ticks) { bounce_ = ticks; }

  // The next tick: what the window manager does now, and the property changes it made.
  std::vector<WindowChange> Advance() {
    ++tick_;
    while (!scheduled_.empty() && scheduled_.begin()->first <= tick_) {
      const std::function<void()> action = scheduled_.begin()->second;
      scheduled_.erase(scheduled_.begin());
      action();
    }
    std::vector<WindowChange> changes;
    changes.swap(changes_);
    return changes;
  }

  bool fullScreen() const { return fullScreen_; }
  bool ManagerRunningNow() const { return running_; }
  ScreenRect client() const { return client_; }
  FrameExtents frame() const { return frame_.value_or(FrameExtents{}); }
  std::vector<std::string> calls;

 private:
  void At(long tick, std::function<void()> action) { scheduled_.emplace(tick, std::move(action)); }
  void SetFullScreen(bool on) {
    if (!running_) return;
    fullScreen_ = on;
    changes_.push_back(WindowChange::FullScreenState);
    if (on) client_ = {0, 0, kScreenWidth, kScreenHeight};
    const std::optional<FrameExtents> frame = on ? habits_.fullScreenFrame : habits_.windowedFrame;
    if (habits_.frameTicks >= 0) {
      At(tick_ + habits_.frameTicks, [this, frame, on] {
        if (fullScreen_ != on) return;
        Publish(frame);
        if (habits_.stateAgainAfterFrame) changes_.push_back(WindowChange::FullScreenState);
        if (!on) {
          const FrameExtents f = frame.value_or(FrameExtents{});
          client_.x = f.left;
          client_.y = f.top;
        }
      });
    }
    if (!on && bounce_ > 0) {
      At(tick_ + bounce_, [this] { SetFullScreen(true); });
      bounce_ = 0;
    }
  }

  Habits habits_;
  bool running_;
  bool fullScreen_ = false;
  std::optional<FrameExtents> frame_;
  ScreenRect client_{0, 0, 640, 400};
  long tick_ = 0;
  std::multimap<long, std::function<void()>> scheduled_;
  std::vector<WindowChange> changes_;
  long bounce_ = 0;
  unsigned long manager_ = 1;
};

// The game's side: the display mode, the window thread's ticks and Alt+Enter.
class Game {
 public:
  explicit Game(const Habits& habits) : window(habits), steering(window) {}

  void Ticks(long count) {
    for (long i = 0; i < count; ++i) {
      const DisplayModeSteering::Outcome outcome = steering.Tick(mode, window.Advance());
      if (outcome.followed) mode = *outcome.followed;
    }
  }
  void AltEnter() {
    mode = NextDisplayMode(mode);
    steering.Apply(mode);
  }
  // The calls made since the last look.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    calls.swap(window.calls);
    return calls;
  }
  std::vector<std::string> Resizes() {
    std::vector<std::string> resizes;
    for (const std::string& call : Calls()) {
      if (call.starts_with("resize")) resizes.push_back(call);
    }
    return resizes;
  }
  // Starts full screen, as the game does, and lets it land.
  void StartFullScreen() {
    mode = DisplayMode::Stretched;
    Ticks(60);
    Calls();
  }
  // The last full-screen mode of the cycle, settled for `ticks`: the next Alt+Enter gives
  // windowed mode.
  void InLastFullScreenMode(int ticks) {
    mode = DisplayMode::SquarePixelsSmooth;
    steering.Apply(mode);
    Ticks(ticks);
    Calls();
  }

  FakeWindow window;
  DisplayModeSteering steering;
  DisplayMode mode = DisplayMode::Windowed;
};

// Why the window is not as windowed mode wants it, or nothing: not full screen, the
// client area of the expected size, and with its frame not covering the screen.
std::string WindowedProblem(const Game& game, WindowSize expected) {
  const ScreenRect c = game.window.client();
  const FrameExtents f = game.window.frame();
  const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
  if (game.window.fullScreen()) return "full screen";
  if (c.width != expected.width || c.height != expected.height) return "client area " + size;
  // Without a window manager nothing takes the window for a full-screen one.
  if (game.window.ManagerRunningNow() && c.width + f.left + f.right >= kScreenWidth &&
      c.height + f.top + f.bottom >= kScreenHeight) {
    return "covers the screen at " + size;
  }
  return "";
}

Habits Openbox() { return {.name = "openbox", .stateAgainAfterFrame = true}; }
Habits Metacity() {
  return {.name = "metacity",
          .windowedFrame = FrameExtents{0, 0, 37, 0},
          .coverMeansFullScreen = true};
}

struct CycleCase {
  Habits habits;
  WindowSize windowed;  // windowed mode's client area
};

TEST(DesktopDisplayModeSteering, EveryAltEnterStepsTheCycleOnceWhateverTheWindowManager) {
  Habits late = Metacity();
  late.name = "metacity publishing the frame late";
  late.frameTicks = 12;
  Habits absent = Metacity();
  absent.name = "no frame published in full screen";
  absent.fullScreenFrame = std::nullopt;
  Habits never = Metacity();
  never.name = "a frame never published again";
  never.frameTicks = -1;
  Habits slow = Openbox();
  slow.name = "answering slowly";
  slow.answerTicks = 40;
  Habits sameTick = Metacity();
  sameTick.name = "the state and the frame in one tick";
  sameTick.frameTicks = 0;
  Habits bare{.name = "no window manager", .running = false};
  const std::vector<CycleCase> cases = {
      {Openbox(), {1235, 695}},
      {Metacity(), {1214, 683}},
      {late, {1214, 683}},
      {absent, {1214, 683}},
      // The frame read is the full-screen one, 0,0,0,0: a pixel less than the screen.
      {never, {1278, 719}},
      {slow, {1235, 695}},
      {sameTick, {1214, 683}},
      {bare, {1280, 720}},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.habits.name);
    Game game(c.habits);
    game.StartFullScreen();
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      if (c.habits.running) {
        // The window manager takes full screen away: windowed mode follows, sized once.
        game.window.ManagerSets(false);
        game.Ticks(60);
        EXPECT_EQ(game.mode, DisplayMode::Windowed);
        EXPECT_EQ(WindowedProblem(game, c.windowed), "");
        EXPECT_EQ(game.Resizes().size(), 1u);
        // Back to full screen with Alt+Enter, as the end-to-end test does.
        game.AltEnter();
        game.Ticks(60);
        EXPECT_EQ(game.mode, DisplayMode::Stretched);
        EXPECT_TRUE(game.window.fullScreen());
        game.Calls();
      }
      DisplayMode expected = game.mode;
      for (int press = 0; press < 5; ++press) {
        expected = NextDisplayMode(expected);
        game.AltEnter();
        game.Ticks(100);
        ASSERT_EQ(game.mode, expected) << "press " << press;
        const std::vector<std::string> resizes = game.Resizes();
        if (expected == DisplayMode::Windowed) {
          EXPECT_EQ(WindowedProblem(game, c.windowed), "") << "press " << press;
          EXPECT_EQ(resizes.size(), 1u) << "press " << press;
        } else if (c.habits.running) {
          EXPECT_TRUE(game.window.fullScreen()) << "press " << press;
        }
      }
    }
  }
}

TEST(DesktopDisplayModeSteering, WindowedModeNeverCoversTheScreen) {
  struct Case {
    std::string name;
    ScreenRect room;
    FrameExtents frame;
    WindowSize expected;
  };
  const std::vector<Case> cases = {
      {"openbox's frame", {1, 20, 1278, 695}, {1, 1, 20, 5}, {1235, 695}},
      {"metacity's title bar alone", {0, 37, 1280, 683}, {0, 0, 37, 0}, {1214, 683}},
      {"no frame: a pixel less each way", {0, 0, 1280, 720}, {}, {1278, 719}},
      {"a smaller work area leaves it alone", {0, 0, 1000, 600}, {}, {1000, 562}},
      {"a frame larger than the screen, not in the room", {0, 0, 1280, 720}, {0, 0, 2000, 0},
       {1278, 719}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowedSizeInRoom(1280, 720, c.room, c.frame, kScreenWidth, kScreenHeight),
              c.expected)
        << c.name;
  }
}

TEST(DesktopDisplayModeSteering, AFramePublishedAgainResizesOnlyWhenItChanged) {
  Game game(Openbox());
  game.StartFullScreen();
  game.window.ManagerSets(false);
  game.Ticks(60);
  ASSERT_EQ(game.Resizes(), std::vector<std::string>{"resize 1235x695"});
  game.window.Publish(FrameExtents{1, 1, 20, 5});
  game.Ticks(10);
  EXPECT_EQ(game.Calls(), std::vector<std::string>{});
  // A theme with a taller title bar.
  game.window.Publish(FrameExtents{1, 1, 30, 5});
  game.Ticks(10);
  EXPECT_EQ(game.Resizes(), std::vector<std::string>{"resize 1217x685"});
  game.window.Publish(FrameExtents{1, 1, 30, 5});
  game.Ticks(10);
  EXPECT_EQ(game.Calls(), std::vector<std::string>{});
  // The same frame from a restarted window manager.
  game.window.Restart();
  game.Ticks(10);
  EXPECT_EQ(game.Resizes(), std::vector<std::string>{"resize 1217x685"});
}

TEST(DesktopDisplayModeSteering, WindowedModeWaitsForTheFrameOfTheNewState) {
  Habits late = Metacity();
  late.frameTicks = 12;
  Game game(late);
  game.StartFullScreen();
  game.InLastFullScreenMode(60);
  game.AltEnter();  // to windowed mode
  EXPECT_EQ(game.Calls(), std::vector<std::string>{"remove"});
  game.Ticks(2 + 11);  // answered, the frame not yet published
  EXPECT_EQ(game.Calls(), std::vector<std::string>{});
  game.Ticks(1);
  EXPECT_EQ(game.Resizes(), std::vector<std::string>{"resize 1214x683"});
  game.Ticks(100);
  EXPECT_EQ(game.mode, DisplayMode::Windowed);
  EXPECT_FALSE(game.window.fullScreen());
}

TEST(DesktopDisplayModeSteering, AWindowManagerUndoingTheRequestIsAskedOnceMore) {
  struct Case {
    int bounces;
    DisplayMode mode;
    bool fullScreen;
  };
  // Undone once: asked again, and windowed mode stays. Undone twice: its decision.
  for (const Case& c : {Case{1, DisplayMode::Windowed, false},
                        Case{2, DisplayMode::Stretched, true}}) {
    SCOPED_TRACE(c.bounces);
    Game game(Metacity());
    game.StartFullScreen();
    game.InLastFullScreenMode(60);
    game.window.BounceNextRemove(5);
    game.AltEnter();
    game.Ticks(2 + 5);  // landed; the window manager puts full screen back
    if (c.bounces == 2) game.window.BounceNextRemove(5);
    game.Ticks(120);
    EXPECT_EQ(game.mode, c.mode);
    EXPECT_EQ(game.window.fullScreen(), c.fullScreen);
    const std::vector<std::string> calls = game.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "remove"), 2);
  }
}

TEST(DesktopDisplayModeSteering, ARefusedRequestLeavesTheWindowsStateInCharge) {
  Habits refusing = Openbox();
  refusing.refuses = true;
  Game game(refusing);
  game.AltEnter();  // stretched, from the start-up window
  EXPECT_EQ(game.Calls(), std::vector<std::string>{"add"});
  game.Ticks(FullScreenSync::kLandTicks - 1);
  EXPECT_EQ(game.mode, DisplayMode::Stretched);
  game.Ticks(1);
  EXPECT_EQ(game.mode, DisplayMode::Windowed);
}

TEST(DesktopDisplayModeSteering, AWindowManagerThatStartsOrEndsMeanwhile) {
  Habits bare{.name = "none", .running = false};
  Game game(bare);
  game.StartFullScreen();
  game.InLastFullScreenMode(10);
  game.AltEnter();  // windowed, on the screen alone
  game.Ticks(1);
  EXPECT_EQ(game.Resizes(), std::vector<std::string>{"resize 1280x720"});

  game.window.SetRunning(true);  // started: the requests go to it
  game.AltEnter();
  game.Ticks(10);
  EXPECT_EQ(game.Calls(), std::vector<std::string>{"add"});
  EXPECT_TRUE(game.window.fullScreen());

  // Ended while windowed mode waits for its frame: the window is sized without one.
  game.InLastFullScreenMode(10);
  game.AltEnter();
  game.Ticks(2);  // the window manager answered; its frame comes a tick later
  game.window.SetRunning(false);
  game.Ticks(1);
  EXPECT_EQ(game.Resizes(), (std::vector<std::string>{"resize 1280x720"}));
}

}  // namespace
}  // namespace rt::desktop
