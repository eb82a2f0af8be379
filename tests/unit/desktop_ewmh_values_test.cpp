// The window manager's properties read as outside input: malformed, out-of-range and
// hostile values count as not known, and windowed mode made from them stays on the screen.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/desktop/display_layout.h"
#include "platform/desktop/ewmh_values.h"

namespace rt::desktop {
namespace {

// Every case except those in WindowedModeStaysOnTheScreen is judged against this screen; for
// example, a frame with left plus right of 1919 still leaves one column, while 1920 does not.
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
// The cases that use it keep format 32 and a valid item count, so the wrong type alone is what
// makes them read as not known.
constexpr unsigned long kIntegerType = 19;  // XA_INTEGER: the right format, the wrong type
// These are only values to find, or not find, in state lists; kWmState is also the property type
// that HasWmState is told to expect.
constexpr long kWmState = 0x155, kFullScreen = 0x1a2, kAbove = 0x1a3;  // atoms

// Items as Xlib hands them over: 32-bit values sign-extended into longs.
PropertyValue Property(unsigned long type, int format, std::vector<long> items = {}) {
  // Items default to empty, so Property(type, format) builds a property that is well typed but
  // holds nothing.
  return {type, format, std::move(items)};
}
// Type CARDINAL with format 32 is the shape the work-area and frame readers accept; the INTEGER
// and format 8 or 16 cases differ from it in one field.
PropertyValue Cardinals(std::vector<long> items) { return Property(kCardinalType, 32, items); }
// A default PropertyValue stands for a property the window manager never set; every reader here
// gives nullopt or false for it.
const PropertyValue kMissing{};
// Four groups of x, y, width and height, one per desktop: desktop n owns items 4n to 4n+3, so
// desktop 3 is the area right of a 64-pixel dock.
const std::vector<long> kFourDesktops = {0, 0, 1920, 1080, 0,  30, 1920, 1050,
                                         0, 0, 1000, 600,  64, 0,  1856, 1080};

// The current desktop must be a single in-range index into a list made of whole groups of four;
// "six values" fails even for desktop 0, whose group is complete.
TEST(DesktopEwmhValues, WorkAreaOnlyForTheCurrentDesktopsOwnEntry) {
  struct Case {
    const char* name;
    PropertyValue areas, current;
    // nullopt means the work area is not known, not that it is empty.
    std::optional<ScreenRect> expected;
  };
  // Areas partly off the screen are clipped to it: {1000, 0, 1920, 1080} keeps width 1920 - 1000 =
  // 920, and anything with no width, no height or a negative field is dropped.
  const std::vector<Case> cases = {
      {"desktop 0", Cardinals(kFourDesktops), Cardinals({0}), ScreenRect{0, 0, 1920, 1080}},
      {"desktop 1 (a top panel)", Cardinals(kFourDesktops), Cardinals({1}),
       ScreenRect{0, 30, 1920, 1050}},
      {"desktop 3 (a dock)", Cardinals(kFourDesktops), Cardinals({3}),
       ScreenRect{64, 0, 1856, 1080}},
      // 4294967295, which Xlib hands over as -1: no index before the list.
      {"desktop 4294967295", Cardinals(kFourDesktops), Cardinals({-1}), std::nullopt},
      {"desktop 2147483648", Cardinals(kFourDesktops), Cardinals({-2147483648L}), std::nullopt},
      {"desktop 2147483647", Cardinals(kFourDesktops), Cardinals({2147483647}), std::nullopt},
      {"desktop 4 of 4", Cardinals(kFourDesktops), Cardinals({4}), std::nullopt},
      // Another desktop's area says nothing about this one's.
      {"desktop 2, one entry", Cardinals({0, 0, 1000, 600}), Cardinals({2}), std::nullopt},
      {"empty list", Cardinals({}), Cardinals({0}), std::nullopt},
      {"three values", Cardinals({0, 0, 1920}), Cardinals({0}), std::nullopt},
      {"six values", Cardinals({0, 0, 1920, 1080, 0, 0}), Cardinals({0}), std::nullopt},
      {"no current desktop", Cardinals(kFourDesktops), kMissing, std::nullopt},
      {"no work area", kMissing, Cardinals({0}), std::nullopt},
      {"two current desktops", Cardinals(kFourDesktops), Cardinals({0, 1}), std::nullopt},
      {"current desktop of type INTEGER", Cardinals(kFourDesktops), Property(kIntegerType, 32, {0}),
       std::nullopt},
      {"work area of type INTEGER", Property(kIntegerType, 32, {0, 0, 1920, 1080}), Cardinals({0}),
       std::nullopt},
      {"work area of format 16", Property(kCardinalType, 16), Cardinals({0}), std::nullopt},
      {"current desktop of format 8", Cardinals(kFourDesktops), Property(kCardinalType, 8),
       std::nullopt},
      // Empty, negative (sign-extended) or wholly off the screen: not known.
      {"0,0,0,0", Cardinals({0, 0, 0, 0}), Cardinals({0}), std::nullopt},
      {"no width", Cardinals({0, 0, 0, 1080}), Cardinals({0}), std::nullopt},
      {"no height", Cardinals({0, 0, 1920, 0}), Cardinals({0}), std::nullopt},
      {"negative width", Cardinals({0, 0, -1920, 1080}), Cardinals({0}), std::nullopt},
      {"negative height", Cardinals({100, 0, 1000, -5}), Cardinals({0}), std::nullopt},
      {"negative x", Cardinals({-10, 0, 1920, 1080}), Cardinals({0}), std::nullopt},
      {"negative y", Cardinals({0, -1, 1920, 1080}), Cardinals({0}), std::nullopt},
      {"right of the screen", Cardinals({1920, 0, 100, 100}), Cardinals({0}), std::nullopt},
      {"below the screen", Cardinals({0, 1080, 100, 100}), Cardinals({0}), std::nullopt},
      {"far beyond", Cardinals({0x7fff0000, 0, 0x7fffffff, 10}), Cardinals({0}), std::nullopt},
      // Partly off the screen (left from a larger screen, say): the part on it.
      {"larger than the screen", Cardinals({0, 0, 2560, 1440}), Cardinals({0}),
       ScreenRect{0, 0, 1920, 1080}},
      {"below a panel, too tall", Cardinals({0, 30, 2560, 1410}), Cardinals({0}),
       ScreenRect{0, 30, 1920, 1050}},
      {"off the right", Cardinals({1000, 0, 1920, 1080}), Cardinals({0}),
       ScreenRect{1000, 0, 920, 1080}},
      {"a small area", Cardinals({10, 20, 30, 40}), Cardinals({0}), ScreenRect{10, 20, 30, 40}},
  };
  for (const auto& c : cases) {
    // The case name is streamed so that a failure says which input it was.
    EXPECT_EQ(WorkAreaOf(c.areas, c.current, kScreenWidth, kScreenHeight), c.expected) << c.name;
  }
}

// The extents read as left, right, top, bottom, and are kept only while left + right stays below
// the screen width and top + bottom below its height.
TEST(DesktopEwmhValues, FrameExtentsOnlyWhenTheyLeaveRoomOnTheScreen) {
  struct Case {
    const char* name;
    PropertyValue value;
    // nullopt tells the caller to carry on without a known frame.
    std::optional<FrameExtents> expected;
  };
  // The -1 items are 4294967295 after Xlib's sign extension, so they count as negative, like the
  // other negative cases.
  const std::vector<Case> cases = {
      {"openbox's", Cardinals({1, 1, 20, 5}), FrameExtents{1, 1, 20, 5}},
      {"no frame", Cardinals({0, 0, 0, 0}), FrameExtents{0, 0, 0, 0}},
      {"one column left", Cardinals({1000, 919, 0, 0}), FrameExtents{1000, 919, 0, 0}},
      {"as wide as the screen", Cardinals({1000, 920, 0, 0}), std::nullopt},
      {"as tall as the screen", Cardinals({0, 0, 1080, 0}), std::nullopt},
      {"taller than the screen", Cardinals({0, 0, 20, 5000}), std::nullopt},
      {"negative left", Cardinals({-1, 1, 20, 5}), std::nullopt},
      {"negative bottom", Cardinals({1, 1, 20, -5}), std::nullopt},
      {"all 4294967295", Cardinals({-1, -1, -1, -1}), std::nullopt},
      {"three values", Cardinals({1, 1, 20}), std::nullopt},
      {"five values", Cardinals({1, 1, 20, 5, 0}), std::nullopt},
      {"missing", kMissing, std::nullopt},
      {"type INTEGER", Property(kIntegerType, 32, {1, 1, 20, 5}), std::nullopt},
      {"format 8", Property(kCardinalType, 8), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameExtentsOf(c.value, kScreenWidth, kScreenHeight), c.expected) << c.name;
  }
}

// A supporting window must be one nonzero item of type WINDOW and format 32; the state checks only
// look for an atom in a list of the expected type and format.
TEST(DesktopEwmhValues, SupportingWindowAndStates) {
  struct WindowCase {
    const char* name;
    PropertyValue value;
    std::optional<unsigned long> expected;
  };
  const std::vector<WindowCase> windows = {
      {"a window", Property(kWindowType, 32, {0x200001}), 0x200001ul},
      {"window 0", Property(kWindowType, 32, {0}), std::nullopt},
      {"no items", Property(kWindowType, 32), std::nullopt},
      {"two windows", Property(kWindowType, 32, {0x200001, 0x200002}), std::nullopt},
      {"of type CARDINAL", Cardinals({0x200001}), std::nullopt},
      {"format 16", Property(kWindowType, 16), std::nullopt},
      {"missing", kMissing, std::nullopt},
  };
  // Window 0 is rejected as well, so a returned id is always nonzero.
  for (const auto& c : windows) EXPECT_EQ(SupportingWindow(c.value), c.expected) << c.name;

  struct StateCase {
    const char* name;
    PropertyValue state, wmState;
    bool fullScreen, managed;
  };
  // WM_STATE with value 3 (iconic) still counts as managed, since only an empty, missing or
  // wrongly typed property says otherwise.
  const std::vector<StateCase> states = {
      {"full screen, managed", Property(kAtomType, 32, {kAbove, kFullScreen}),
       Property(kWmState, 32, {1, 0}), true, true},
      {"other states, iconic", Property(kAtomType, 32, {kAbove}), Property(kWmState, 32, {3, 0}),
       false, true},
      {"none set", kMissing, kMissing, false, false},
      {"empty lists", Property(kAtomType, 32), Property(kWmState, 32), false, false},
      {"of type CARDINAL", Cardinals({kFullScreen}), Cardinals({1, 0}), false, false},
      {"format 8", Property(kAtomType, 8), Property(kWmState, 8), false, false},
  };
  for (const auto& c : states) {
    // HasState finds kFullScreen wherever it sits in the list, here after kAbove.
    EXPECT_EQ(HasState(c.state, kFullScreen), c.fullScreen) << c.name;
    EXPECT_EQ(HasWmState(c.wmState, kWmState), c.managed) << c.name;
  }
}

// From the properties to windowed mode's client area: on the screen with its frame, never
// empty, whatever the properties hold.
TEST(DesktopEwmhValues, WindowedModeStaysOnTheScreen) {
  // Each case carries its own screen size, unlike the tests above.
  struct Case {
    const char* name;
    int screenWidth, screenHeight;
    PropertyValue areas, current, extents;
    WindowSize expected;
  };
  // This frame takes 1 + 1 = 2 pixels of width and 20 + 5 = 25 of height.
  const PropertyValue openboxFrame = Cardinals({1, 1, 20, 5});
  // Take desktop 4294967295 on 1280x720: no work area is known, so the room is the screen less the
  // frame, 1278x695, and a 16:9 picture of height 695 is 1235 wide. The 1920x1080 cases stop at
  // 1280x720, the size of the picture.
  const std::vector<Case> cases = {
      {"desktop 4294967295",
       1280,
       720,
       Cardinals({0, 0, 1280, 720}),
       Cardinals({-1}),
       openboxFrame,
       {1235, 695}},
      {"desktop 4294967295, area 0,0,0,0",
       1920,
       1080,
       Cardinals({0, 0, 0, 0}),
       Cardinals({-1}),
       openboxFrame,
       {1280, 720}},
      {"area 0,0,0,0",
       1920,
       1080,
       Cardinals({0, 0, 0, 0}),
       Cardinals({0}),
       openboxFrame,
       {1280, 720}},
      {"desktop 2 of one entry",
       1920,
       1080,
       Cardinals({0, 0, 1000, 600}),
       Cardinals({2}),
       openboxFrame,
       {1280, 720}},
      {"a frame larger than the screen",
       1280,
       720,
       Cardinals({0, 0, 1280, 720}),
       Cardinals({0}),
       Cardinals({0, 0, 800, 0}),
       {1280, 720}},
      {"a negative frame",
       1280,
       720,
       Cardinals({0, 0, 1280, 720}),
       Cardinals({0}),
       Cardinals({-100, -100, -100, -100}),
       {1280, 720}},
      {"a frame larger than the area",
       1920,
       1080,
       Cardinals({100, 100, 10, 10}),
       Cardinals({0}),
       Cardinals({8, 8, 30, 8}),
       {1280, 720}},
      {"an area of one pixel",
       1920,
       1080,
       Cardinals({0, 0, 1, 1}),
       Cardinals({0}),
       Cardinals({0, 0, 0, 0}),
       {1, 1}},
      {"an area partly off",
       1280,
       720,
       Cardinals({640, 360, 1280, 720}),
       Cardinals({0}),
       Cardinals({0, 0, 0, 0}),
       {640, 360}},
  };
  for (const auto& c : cases) {
    const std::optional<FrameExtents> frame =
        FrameExtentsOf(c.extents, c.screenWidth, c.screenHeight);
    // The work area and the frame are combined into the room for the client area; either may be
    // nullopt.
    const ScreenRect room =
        ClientRoom(WorkAreaOf(c.areas, c.current, c.screenWidth, c.screenHeight), frame,
                   c.screenWidth, c.screenHeight);
    // The arguments are the picture's 1280x720 followed by the room's size.
    const WindowSize size = WindowedSize(1280, 720, room.width, room.height);
    EXPECT_EQ(size, c.expected) << c.name;
    // Asking for 5000, -5000, far off the screen, checks that PlaceInside pulls the client back
    // into the room.
    const ScreenRect client = PlaceInside(room, 5000, -5000, size.width, size.height);
    const FrameExtents f = frame.value_or(FrameExtents{});
    // These four checks add the frame back on, so the whole decorated window must lie on the
    // screen and not just its client area.
    EXPECT_GE(client.x - f.left, 0) << c.name;
    EXPECT_GE(client.y - f.top, 0) << c.name;
    EXPECT_LE(client.x + client.width + f.right, c.screenWidth) << c.name;
    EXPECT_LE(client.y + client.height + f.bottom, c.screenHeight) << c.name;
  }
}

TEST(DesktopEwmhValues, RoomAndSizeForOddInput) {
  // A room is on the screen and not empty, unless the screen itself has no size.
  EXPECT_EQ(ClientRoom(ScreenRect{-100, -100, 5000, 5000}, std::nullopt, 1280, 720),
            (ScreenRect{0, 0, 1280, 720}));
  // The negative width leaves the work area unused, yet the 20-pixel top frame still pushes the
  // room down and shortens it to 700.
  EXPECT_EQ(ClientRoom(ScreenRect{0, 0, -1280, 720}, FrameExtents{0, 0, 20, 0}, 1280, 720),
            (ScreenRect{0, 20, 1280, 700}));
  // 640 + 640 equals the screen width, so the frame is ignored and the whole screen is the room.
  EXPECT_EQ(ClientRoom(std::nullopt, FrameExtents{640, 640, 0, 0}, 1280, 720),
            (ScreenRect{0, 0, 1280, 720}));
  // Negative extents are ignored in the same way, not added as extra room.
  EXPECT_EQ(ClientRoom(std::nullopt, FrameExtents{-50, 0, -20, 0}, 1280, 720),
            (ScreenRect{0, 0, 1280, 720}));
  // A screen of zero size is the only case here that gives an empty room.
  EXPECT_EQ(ClientRoom(std::nullopt, std::nullopt, 0, 0), (ScreenRect{0, 0, 0, 0}));
  // No room: no size, so the window is left as it is rather than shrunk to nothing.
  EXPECT_EQ(WindowedSize(1280, 720, 0, 0), (WindowSize{}));
  // Any room with a zero or negative side gives an empty WindowSize, never a negative one.
  EXPECT_EQ(WindowedSize(1280, 720, 1280, -1), (WindowSize{}));
  EXPECT_EQ(WindowedSize(1280, 720, -1280, -720), (WindowSize{}));
}

}  // namespace
}  // namespace rt::desktop
