// The desktop keyboard: what each key freeglut or the window's own X connection reports
// becomes for the game, and the display-mode cycle with its viewports and windowed mode's
// size and place.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/display_layout.h"
#include "platform/desktop/key_mapping.h"

namespace rt::desktop {
namespace {

const Modifiers kNone{};
const Modifiers kShift{.shift = true};
const Modifiers kCtrl{.ctrl = true};
const Modifiers kCtrlShift{.shift = true, .ctrl = true};
const Modifiers kAlt{.alt = true};

const KeyAction kNoCode{KeyActionKind::PressWithoutCode, {}};
const KeyAction kIgnore{KeyActionKind::Ignore, {}};
const KeyAction kCycle{KeyActionKind::CycleDisplayMode, {}};
const KeyAction kStop{KeyActionKind::Stop, {}};

std::string Ext(int scan) { return ExtendedKey(static_cast<unsigned char>(scan)); }

struct OrdinaryCase {
  unsigned char key;
  Modifiers mods;
  KeyAction expected;
};

TEST(DesktopKeyMapping, OrdinaryKeysAsTyped) {
  const std::vector<OrdinaryCase> cases = {
      {'a', kNone, GameKey("a")},
      {'A', kShift, GameKey("A")},  // freeglut applies Shift itself
      {'1', kNone, GameKey("1")},
      {'+', kShift, GameKey("+")},
      {'-', kNone, GameKey("-")},
      {' ', kNone, GameKey(" ")},
      {13, kNone, GameKey("\r")},     // Enter
      {27, kNone, GameKey("\x1b")},   // Esc
      {8, kNone, GameKey("\b")},      // Backspace
      {9, kNone, GameKey("\t")},      // Tab
      {127, kNone, GameKey(Ext(83))}, // Delete arrives as a byte, leaves as an extended key
      {'j', kAlt, GameKey("j")},      // Alt with a letter: the letter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapOrdinaryKey(c.key, c.mods), c.expected) << "key " << int(c.key);
  }
}

// freeglut delivers the letters above ASCII as Latin-1 bytes, Shift already applied; the
// game reads code page 437.
TEST(DesktopKeyMapping, Latin1LettersArriveInCodePage437) {
  const std::vector<OrdinaryCase> cases = {
      {0xE4, kNone, GameKey("\x84")},   // ä 132
      {0xC4, kShift, GameKey("\x8E")},  // Ä 142
      {0xF6, kNone, GameKey("\x94")},   // ö 148
      {0xD6, kShift, GameKey("\x99")},  // Ö 153
      {0xE5, kNone, GameKey("\x86")},   // å 134
      {0xC5, kShift, GameKey("\x8F")},  // Å 143
      {0xE9, kNone, GameKey("\x82")},   // é 130
      {0xC9, kShift, GameKey("\x90")},  // É 144
      {0xFC, kNone, GameKey("\x81")},   // ü 129
      {0xDC, kShift, GameKey("\x9A")},  // Ü 154
      {0xF1, kNone, GameKey("\xA4")},   // ñ 164
      {0xD1, kShift, GameKey("\xA5")},  // Ñ 165
      {0xDF, kNone, GameKey("\xE1")},   // ß 225
      {0xA3, kShift, GameKey("\x9C")},  // £ 156
      {0xBD, kNone, GameKey("\xAB")},   // ½ 171
      {0xB0, kShift, GameKey("\xF8")},  // ° 248
      {0xB5, kNone, GameKey("\xE6")},   // µ 230
      {0xA0, kNone, GameKey("\xFF")},   // no-break space 255
      {0xE4, kAlt, GameKey("\x84")},    // Alt changes nothing
      // No code-page-437 form: a press without a code rather than a wrong glyph.
      {0xA7, kShift, kNoCode},  // §
      {0xA4, kShift, kNoCode},  // ¤
      {0xC3, kShift, kNoCode},  // Ã
      {0xF5, kNone, kNoCode},   // õ
      {0xD8, kShift, kNoCode},  // Ø
      {0xF8, kNone, kNoCode},   // ø
      {0xD7, kShift, kNoCode},  // ×
      {0xFE, kNone, kNoCode},   // þ
      {0xB4, kNone, kNoCode},   // a dead acute, as freeglut reports it
      {0x80, kNone, kNoCode},   // Latin-1 control codes
      {0x9F, kNone, kNoCode},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapOrdinaryKey(c.key, c.mods), c.expected) << "key " << int(c.key);
  }
}

// Two different letters never share a glyph, and none lands among the ASCII codes.
TEST(DesktopKeyMapping, Latin1LettersKeepDistinctCodes) {
  std::vector<int> seen(256, 0);
  int mapped = 0;
  for (int key = 0x80; key <= 0xFF; ++key) {
    const KeyAction action = MapOrdinaryKey(static_cast<unsigned char>(key), kNone);
    if (action.kind != KeyActionKind::GameKey) continue;
    ASSERT_EQ(action.code.size(), 1u) << key;
    const auto code = static_cast<unsigned char>(action.code[0]);
    EXPECT_GE(code, 128) << key;
    EXPECT_EQ(seen[code]++, 0) << "code " << int(code) << " twice, again for " << key;
    ++mapped;
  }
  EXPECT_EQ(mapped, 53);  // the Latin-1 characters code page 437 has
}

TEST(DesktopKeyMapping, CtrlWithALetterGivesTheLetter) {
  const std::vector<OrdinaryCase> cases = {
      {1, kCtrl, GameKey("a")},
      {3, kCtrl, GameKey("c")},  // Ctrl+C arrives as byte 3
      {26, kCtrl, GameKey("z")},
      {19, kCtrlShift, GameKey("S")},
      // Enter, Backspace and Tab keep their codes with Ctrl (they share Ctrl+M, H, I).
      {13, kCtrl, GameKey("\r")},
      {8, kCtrl, GameKey("\b")},
      {9, kCtrl, GameKey("\t")},
      {27, kCtrl, GameKey("\x1b")},
      // A lone 0 would read as the first byte of an extended key (Ctrl+2, Ctrl+Space).
      {0, kCtrl, kNoCode},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapOrdinaryKey(c.key, c.mods), c.expected) << "key " << int(c.key);
  }
}

TEST(DesktopKeyMapping, AltEnterCyclesTheDisplayAndNeverReachesTheGame) {
  EXPECT_EQ(MapOrdinaryKey(13, kAlt), kCycle);
  EXPECT_EQ(MapOrdinaryKey(13, Modifiers{.shift = true, .alt = true}), kCycle);
}

struct SpecialCase {
  SpecialKey key;
  Modifiers mods;
  KeyAction expected;
};

TEST(DesktopKeyMapping, ExtendedKeysGiveZeroAndTheScanCode) {
  const std::vector<SpecialCase> cases = {
      {SpecialKey::Up, kNone, GameKey(Ext(72))},
      {SpecialKey::Left, kNone, GameKey(Ext(75))},
      {SpecialKey::Right, kNone, GameKey(Ext(77))},
      {SpecialKey::Down, kNone, GameKey(Ext(80))},
      {SpecialKey::Home, kNone, GameKey(Ext(71))},
      {SpecialKey::End, kNone, GameKey(Ext(79))},
      {SpecialKey::PageUp, kNone, GameKey(Ext(73))},
      {SpecialKey::PageDown, kNone, GameKey(Ext(81))},
      {SpecialKey::Insert, kNone, GameKey(Ext(82))},
      {SpecialKey::Delete, kNone, GameKey(Ext(83))},
      {SpecialKey::F1, kNone, GameKey(Ext(59))},
      {SpecialKey::F4, kNone, GameKey(Ext(62))},
      {SpecialKey::F10, kNone, GameKey(Ext(68))},
      {SpecialKey::F11, kNone, GameKey(Ext(133))},
      {SpecialKey::F12, kNone, GameKey(Ext(134))},
      {SpecialKey::Up, kShift, GameKey(Ext(72))},  // modifiers do not change the code
      {SpecialKey::Left, kCtrl, GameKey(Ext(75))},
      {SpecialKey::F4, kCtrl, GameKey(Ext(62))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapSpecialKey(static_cast<int>(c.key), c.mods), c.expected)
        << "special key " << static_cast<int>(c.key);
  }
  EXPECT_EQ(kKeyUp, Ext(72));
  EXPECT_EQ(kKeyDown, Ext(80));
}

TEST(DesktopKeyMapping, ModifiersAndLocksAloneOnlyCountAsAPress) {
  for (SpecialKey k : {SpecialKey::ShiftLeft, SpecialKey::ShiftRight, SpecialKey::CtrlLeft,
                       SpecialKey::CtrlRight, SpecialKey::AltLeft, SpecialKey::AltRight,
                       SpecialKey::SuperLeft, SpecialKey::SuperRight, SpecialKey::NumLock,
                       SpecialKey::Begin}) {
    EXPECT_EQ(MapSpecialKey(static_cast<int>(k), kNone), kNoCode) << static_cast<int>(k);
    EXPECT_EQ(MapSpecialKey(static_cast<int>(k), kShift), kNoCode) << static_cast<int>(k);
  }
}

TEST(DesktopKeyMapping, KeysThatNeverArrive) {
  EXPECT_EQ(MapSpecialKey(static_cast<int>(SpecialKey::F4), kAlt), kStop);
  const Modifiers ctrlAlt{.ctrl = true, .alt = true};
  EXPECT_EQ(MapSpecialKey(static_cast<int>(SpecialKey::F4), ctrlAlt), kStop);
  EXPECT_EQ(MapSpecialKey(0x7777, kNone), kIgnore);  // unknown to freeglut's list
}

// The window's own X connection sees every key press on the window, with the keysym and
// the length of the text the keyboard map gives it, as freeglut reads them. It acts on
// Pause and Break, which freeglut never reports, and counts every other key freeglut does
// not report as a press without a code; the keys freeglut reports are counted there only.
TEST(DesktopKeyMapping, KeysSeenOnTheWindow) {
  const KeyAction kPause{KeyActionKind::Pause, {}};
  struct Case {
    unsigned long keysym;
    int textLength;
    Modifiers mods;
    KeyAction expected;
  };
  const std::vector<Case> cases = {
      {kKeysymPause, 0, kNone, kPause},
      {kKeysymPause, 0, kShift, kPause},
      {kKeysymPause, 0, kAlt, kPause},
      {kKeysymBreak, 0, kCtrl, kStop},   // Ctrl+Pause as the keyboard map names it
      {kKeysymPause, 0, kCtrl, kStop},   // a map without Break
      {kKeysymBreak, 0, kNone, kStop},
      // freeglut reports them: its keyboard callback takes every key with a text...
      {'a', 1, kNone, kIgnore},
      {0xF8, 1, kNone, kIgnore},        // ø, as byte 0xF8
      {0xFE51, 1, kNone, kIgnore},      // dead_acute, as byte 0xB4
      {0xFF0D, 1, kNone, kIgnore},      // Return
      {0xFFFF, 1, kNone, kIgnore},      // Delete
      {0xFFB5, 1, kNone, kIgnore},      // KP_5 with Num Lock on
      // ...and its special callback the keysyms of its list.
      {0xFFBE, 0, kNone, kIgnore},      // F1
      {0xFFC9, 0, kNone, kIgnore},      // F12
      {0xFF50, 0, kNone, kIgnore},      // Home
      {0xFF57, 0, kNone, kIgnore},      // End
      {0xFF63, 0, kNone, kIgnore},      // Insert
      {0xFF95, 0, kNone, kIgnore},      // KP_Home
      {0xFF9D, 0, kNone, kIgnore},      // KP_Begin
      {0xFF9F, 0, kNone, kIgnore},      // KP_Delete
      {0xFF7F, 0, kNone, kIgnore},      // Num_Lock
      {0xFFE1, 0, kNone, kIgnore},      // Shift_L
      {0xFFE3, 0, kCtrl, kIgnore},      // Control_L
      {0xFFE7, 0, kNone, kIgnore},      // Meta_L (freeglut's Super)
      {0xFFEA, 0, kNone, kIgnore},      // Alt_R
      {0xFFEC, 0, kNone, kIgnore},      // Super_R
      // The rest only the window sees: each a press without a code.
      {0x20AC, 0, kNone, kNoCode},      // EuroSign: no Latin-1 text
      {0xFFE5, 0, kNone, kNoCode},      // Caps_Lock
      {0xFFE6, 0, kNone, kNoCode},      // Shift_Lock
      {0xFF14, 0, kNone, kNoCode},      // Scroll_Lock
      {0xFF61, 0, kNone, kNoCode},      // Print
      {0xFF67, 0, kNone, kNoCode},      // Menu
      {0xFF58, 0, kNone, kNoCode},      // Begin (not the keypad's)
      {0xFF91, 0, kNone, kNoCode},      // KP_F1
      {0xFFCA, 0, kNone, kNoCode},      // F13
      {0xFFED, 0, kNone, kNoCode},      // Hyper_L
      {0xFE03, 0, kNone, kNoCode},      // ISO_Level3_Shift (AltGr)
      {0xFE55, 0, kNone, kNoCode},      // dead_breve: no Latin-1 text
      {0x1008FF12, 0, kNone, kNoCode},  // XF86AudioMute
      {0, 0, kNone, kNoCode},           // a key the map gives no keysym
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapWatchedKey(c.keysym, c.textLength, c.mods), c.expected)
        << std::hex << c.keysym << " text " << c.textLength;
  }
}

TEST(DesktopDisplayLayout, AltEnterCycleVisitsEveryModeAndReturns) {
  const std::vector<DisplayMode> expected = {
      DisplayMode::Stretched, DisplayMode::StretchedSmooth, DisplayMode::SquarePixels,
      DisplayMode::SquarePixelsSmooth, DisplayMode::Windowed};
  DisplayMode mode = DisplayMode::Windowed;
  for (DisplayMode next : expected) {
    mode = NextDisplayMode(mode);
    EXPECT_EQ(mode, next);
  }
  EXPECT_FALSE(IsSmoothed(DisplayMode::Stretched));  // the game's own start mode
  EXPECT_TRUE(IsSmoothed(NextDisplayMode(DisplayMode::Stretched)));
  EXPECT_FALSE(IsFullScreen(DisplayMode::Windowed));
  EXPECT_TRUE(IsFullScreen(DisplayMode::SquarePixelsSmooth));
}

TEST(DesktopDisplayLayout, Viewports) {
  struct Case {
    DisplayMode mode;
    int windowWidth, windowHeight, frameWidth, frameHeight;
    Viewport expected;
  };
  const std::vector<Case> cases = {
      {DisplayMode::Stretched, 1280, 720, 1280, 720, {0, 0, 1280, 720}},
      {DisplayMode::Stretched, 1920, 1200, 1280, 720, {0, 0, 1920, 1200}},
      {DisplayMode::Windowed, 1280, 720, 1280, 720, {0, 0, 1280, 720}},  // 1:1
      {DisplayMode::Windowed, 640, 400, 1280, 720, {0, 20, 640, 360}},    // start-up size
      {DisplayMode::Windowed, 1024, 576, 1280, 720, {0, 0, 1024, 576}},   // small desktop
      {DisplayMode::SquarePixels, 1280, 720, 1280, 720, {0, 0, 1280, 720}},
      {DisplayMode::SquarePixels, 1920, 1200, 1280, 720, {0, 60, 1920, 1080}},  // bars: top
      {DisplayMode::SquarePixelsSmooth, 1280, 720, 960, 720, {160, 0, 960, 720}},  // bars: sides
      {DisplayMode::SquarePixels, 1280, 1024, 1280, 720, {0, 152, 1280, 720}},
      {DisplayMode::SquarePixels, 640, 400, 0, 0, {0, 0, 640, 400}},  // no frame yet
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ViewportFor(c.mode, c.windowWidth, c.windowHeight, c.frameWidth, c.frameHeight),
              c.expected)
        << c.windowWidth << "x" << c.windowHeight << " frame " << c.frameWidth << "x"
        << c.frameHeight;
  }
}

TEST(DesktopDisplayLayout, WindowedSizeIsOneToOneOrTheLargestThatFits) {
  struct Case {
    int frameWidth, frameHeight, desktopWidth, desktopHeight;
    WindowSize expected;
  };
  const std::vector<Case> cases = {
      {1280, 720, 1920, 1080, {1280, 720}},
      {1280, 720, 1280, 720, {1280, 720}},   // exactly fits
      {1280, 720, 1024, 768, {1024, 576}},   // narrower desktop
      {1280, 720, 1366, 600, {1066, 600}},   // lower desktop
      {1280, 720, 1279, 720, {1279, 719}},   // one pixel short: never larger than the desktop
      {960, 720, 1280, 720, {960, 720}},
      {960, 720, 800, 600, {800, 600}},
      {0, 0, 1280, 720, {0, 0}},              // no frame yet
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowedSize(c.frameWidth, c.frameHeight, c.desktopWidth, c.desktopHeight),
              c.expected)
        << c.frameWidth << "x" << c.frameHeight << " on " << c.desktopWidth << "x"
        << c.desktopHeight;
  }
}

TEST(DesktopDisplayLayout, OnlyAFrameAtItsOwnSizeMapsOneToOne) {
  struct Case {
    Viewport viewport;
    int frameWidth, frameHeight;
    bool expected;
  };
  // Smoothed or not makes no difference: at 1:1 both show the frame's own pixels.
  const std::vector<Case> cases = {
      {{0, 0, 1280, 720}, 1280, 720, true},     // full screen or windowed at the frame's size
      {{0, 152, 1280, 720}, 1280, 720, true},   // square pixels between bars
      {{0, 0, 1920, 1200}, 1280, 720, false},   // stretched over a larger screen
      {{0, 20, 640, 360}, 1280, 720, false},    // the start-up window
      {{0, 0, 1280, 721}, 1280, 720, false},    // one row taller
      {{0, 0, 1279, 720}, 1280, 720, false},    // one column narrower
      {{0, 0, 0, 0}, 0, 0, false},              // no frame yet
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapsOneToOne(c.viewport, c.frameWidth, c.frameHeight), c.expected)
        << c.viewport.width << "x" << c.viewport.height;
  }
}

TEST(DesktopDisplayLayout, WindowedRoomIsTheWorkAreaLessTheFrame) {
  struct Case {
    std::optional<ScreenRect> workArea;
    std::optional<FrameExtents> frame;
    ScreenRect expected;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, {0, 0, 1280, 720}},                    // bare X
      {ScreenRect{0, 0, 1280, 720}, FrameExtents{1, 1, 21, 1}, {1, 21, 1278, 698}},
      {ScreenRect{0, 0, 1280, 720}, std::nullopt, {0, 0, 1280, 720}},     // not framed yet
      {std::nullopt, FrameExtents{0, 0, 20, 0}, {0, 20, 1280, 700}},      // no work area
      {ScreenRect{0, 30, 1280, 660}, FrameExtents{4, 4, 24, 4}, {4, 54, 1272, 632}},  // panel
      {ScreenRect{64, 0, 1216, 720}, FrameExtents{0, 0, 20, 0}, {64, 20, 1216, 700}},  // dock
      {ScreenRect{0, 0, 0, 0}, FrameExtents{0, 0, 20, 0}, {0, 20, 1280, 700}},  // empty area
      // The frame leaves no room in the area: the screen less the frame, never an empty room.
      {ScreenRect{0, 0, 10, 10}, FrameExtents{8, 8, 8, 8}, {8, 8, 1264, 704}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClientRoom(c.workArea, c.frame, 1280, 720), c.expected)
        << (c.workArea ? c.workArea->y : -1) << " " << (c.frame ? c.frame->top : -1);
  }
  // At 1280 x 720 under a 20-pixel title bar windowed mode keeps the aspect below it.
  const ScreenRect room =
      ClientRoom(ScreenRect{0, 0, 1280, 720}, FrameExtents{0, 0, 20, 0}, 1280, 720);
  EXPECT_EQ(WindowedSize(1280, 720, room.width, room.height), (WindowSize{1244, 700}));
}

TEST(DesktopDisplayLayout, AWindowPartlyOutsideItsRoomIsMovedTheLeast) {
  struct Case {
    int x, y, width, height;
    ScreenRect expected;
  };
  const ScreenRect room{0, 20, 1280, 700};
  const std::vector<Case> cases = {
      {10, 30, 640, 400, {10, 30, 640, 400}},      // inside: stays
      {0, 20, 1244, 700, {0, 20, 1244, 700}},      // fills the height exactly
      {100, 100, 1244, 700, {36, 20, 1244, 700}},  // off the right and the bottom
      {-50, 0, 640, 400, {0, 20, 640, 400}},       // off the left and the top
      {700, 500, 640, 400, {640, 320, 640, 400}},
      {50, 50, 1400, 800, {0, 20, 1400, 800}},     // larger than the room: its top left
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceInside(room, c.x, c.y, c.width, c.height), c.expected) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace rt::desktop
