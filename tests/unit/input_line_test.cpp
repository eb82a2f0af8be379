// The line editor: what ends up in the line for each kind of key, the rules of a single
// text value, the blinking cursor, and the state of presentation around it.
#include <string>
#include <vector>

#include "platform/core/text_draw.h"
#include "runtime_fixture.h"

namespace rt::testing {
namespace {

// Enter arrives as the carriage-return byte.
const std::string kEnter = "\r";

// Types every key of `keys` 30 ms apart from `start`, then Enter, and returns the line.
std::string Edit(const std::vector<std::string>& keys, double start = 0.1) {
  // A fresh host, runtime and screen for each call, so no case sees another's state.
  HeadlessHost host;
  Runtime runtime(host);
  AddScreen(runtime, 320, 720);
  double t = start;
  // t grows before each use: the first key comes at start + 0.03, and Enter 0.03 after the last
  // key.
  for (const std::string& key : keys) host.PressKeyAt(t += 0.03, key);
  host.PressKeyAt(t + 0.03, kEnter);
  // InputLine waits in virtual time until Enter and returns the line without the Enter.
  return runtime.InputLine();
}

std::vector<std::string> Bytes(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

// Tab pads with blanks to the next multiple of 8: "ab" plus 6 blanks, or a full 8 on an empty or
// aligned line. A quote as the first byte opens a quoted value, which keeps commas and drops its
// quotes. After the closing quote only Backspace is taken, and it reopens the value. A blank first
// makes a later quote a plain byte, so that comma is refused.
TEST(InputLine, KeysAndTheLineTheyMake) {
  const struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string line;
  } cases[] = {
      {"plain text", Bytes("Pekka"), "Pekka"},
      {"nothing", {}, ""},
      {"blanks only are a line", Bytes("   "), "   "},
      {"Backspace removes the last byte", Bytes("abx\bc"), "abc"},
      {"Backspace on an empty line does nothing", Bytes("\b\bab"), "ab"},
      {"Backspace over everything", Bytes("ab\b\b\b"), ""},
      {"Tab fills to the next multiple of 8", Bytes("ab\tc"), "ab      c"},
      {"Tab on an empty line", Bytes("\t"), std::string(8, ' ')},
      {"Tab on a full multiple of 8", Bytes("12345678\t"), "12345678" + std::string(8, ' ')},
      {"refused control codes", Bytes("a\x07\x0a\x0b\x0c\x1c\x1d\x1e\x1f" "b"), "ab"},
      {"Esc and other control bytes are typed", Bytes("\x1b\x01\x1a"), "\x1b\x01\x1a"},
      {"code page 437 letters", Bytes("\x84\x8e\x94"), "\x84\x8e\x94"},
      {"extended keys are ignored", {"a", kKeyLeft, kKeyUp, ExtendedKey(83), "b"}, "ab"},
      {"a comma outside quotes is refused", Bytes("a,b,"), "ab"},
      {"a comma first is refused", Bytes(",a"), "a"},
      {"a quoted value keeps its commas but not its quotes", Bytes("\"a,b\""), "a,b"},
      {"nothing after the closing quote", Bytes("\"ab\"c,d \""), "ab"},
      {"an open quote runs to the end", Bytes("\"ab, c"), "ab, c"},
      {"a quote inside an unquoted line is a byte", Bytes("a\"b"), "a\"b"},
      {"Backspace over the closing quote reopens the value", Bytes("\"a\"\bb\""), "ab"},
      {"Tab after the closing quote is refused", Bytes("\"a\"\t"), "a"},
      {"Backspace over the opening quote", Bytes("\"\ba,b"), "ab"},
      {"a blank opens no quote", Bytes(" \"a,b\""), " \"ab\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Edit(c.keys), c.line) << c.name;
}

// The line stops at 255 bytes and ignores keys beyond them. A Tab at 254 adds only the one blank
// that fits. A Backspace on a full line frees room for exactly one more byte.
TEST(InputLine, TheLineHoldsAt255Bytes) {
  const std::string typed(300, 'x');
  EXPECT_EQ(Edit(Bytes(typed)), std::string(255, 'x'));
  EXPECT_EQ(Edit(Bytes(std::string(254, 'y') + "\t")), std::string(254, 'y') + " ");
  EXPECT_EQ(Edit(Bytes(std::string(255, 'z') + "\b" + "ab")), std::string(254, 'z') + "a");
}

using InputLineTest = RuntimeTest;

TEST_F(InputLineTest, KeysTypedAheadAreTakenFirstAndKeysAfterEnterStayQueued) {
  MakeScreen(320, 720);
  // With an interval of 0 every key is scheduled at time 0. The Sleep delivers them all before
  // InputLine, which takes "o", "k" and Enter and leaves "next" queued.
  host.TypeTextAt(0, "ok\rnext", 0);
  host.Sleep(0.001);
  EXPECT_EQ(rt().InputLine(), "ok");
  EXPECT_EQ(rt().ReadKey(), "n");
}

// With automatic presentation off before the call, frames still come while editing: at least 29
// over the second before Enter. Afterwards the setting is off again, and the hand-over waits at
// most 2/60 s after Enter.
TEST_F(InputLineTest, AutomaticPresentationRunsWhileEditingAndIsRestoredAfter) {
  Image& screen = MakeScreen(320, 720);
  AutoPresentOff();
  KeepScreenChanging(host, screen);
  const int framesBefore = host.FrameCount();
  host.PressKeyAt(1.0, kEnter);
  rt().InputLine();
  EXPECT_FALSE(rt().AutoPresentOn());  // off again, by a hand-over
  EXPECT_GE(host.FrameCount(), framesBefore + 29);
  EXPECT_LE(host.Now() - 1.0, 2.0 / 60 + 1e-9);  // the hand-over waited at most one beat

  // When automatic presentation was on before the call, it stays on afterwards.
  rt().EnableAutoPresent();
  host.PressKeyAt(host.Now() + 0.2, kEnter);
  rt().InputLine();
  EXPECT_TRUE(rt().AutoPresentOn());  // it was on before: it stays on
}

// With 8 x 16 cells, text row 3 and column 5 count from 1, so the cursor is pixel column 32, rows
// 32 to 47, drawn by XOR with the text colour. The samples expect it shown before 0.512, hidden to
// 1.024, shown again, and hidden at 1.6, which is past 1.536.
TEST_F(InputLineTest, TheCursorBlinksEvery512MsByInvertingOnePixelColumnAndIsRemovedAtTheEnd) {
  Image& screen = MakeScreen(320, 720, 0xFF102030u);
  screen.text.row = 3;
  screen.text.column = 5;
  screen.text.textColor = 0xFFFCFCFCu;
  const int x = 4 * 8, y = 2 * 16;
  const Color plain = 0xFF102030u;
  const Color inverted = plain ^ 0xFFFCFCFCu;

  struct Sample {
    double time;
    bool shown;
  };
  const std::vector<Sample> samples = {{0.10, true}, {0.50, true}, {0.52, false},
                                       {1.00, false}, {1.03, true}, {1.60, false}};
  std::vector<Sample> seen;
  std::size_t next = 0;
  // onSleep runs on each Sleep with the new time, so each sample is taken at the first Sleep at or
  // past its time.
  host.onSleep = [&](double now) {
    if (next < samples.size() && now >= samples[next].time) {
      const Color top = screen.row(y)[x], bottom = screen.row(y + 15)[x];
      EXPECT_EQ(top, bottom) << now;
      EXPECT_EQ(screen.row(y + 16)[x], plain) << now;  // one cell high
      EXPECT_EQ(screen.row(y)[x + 1], plain) << now;   // one pixel wide
      seen.push_back({now, top == inverted});
      EXPECT_TRUE(top == inverted || top == plain) << now;
      ++next;
    }
  };
  host.PressKeyAt(1.7, kEnter);
  rt().InputLine();
  // Unhooks the callback so later Sleeps no longer call into this test's locals.
  host.onSleep = nullptr;

  ASSERT_EQ(seen.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_EQ(seen[i].shown, samples[i].shown) << "at " << seen[i].time;
  // After Enter every pixel of the cursor column is back to the plain colour.
  for (int dy = 0; dy < 16; ++dy) EXPECT_EQ(screen.row(y + dy)[x], plain) << dy;
  EXPECT_TRUE(screen.opaque);
}

TEST_F(InputLineTest, AStopRequestEndsTheEditing) {
  MakeScreen(320, 720);
  host.TypeTextAt(0.1, "abc");
  host.RequestStopAt(0.5);
  EXPECT_THROW(rt().InputLine(), ProgramEnded);
}

TEST_F(InputLineTest, WithoutAnImageToTypeIntoItIsAnInvalidHandle) {
  host.PressKeyAt(0.1, kEnter);
  try {
    rt().InputLine();
    FAIL() << "no error";
  } catch (const ErrorRaised& e) {
    EXPECT_EQ(e.number, kInvalidHandle);
  }
}

}  // namespace
}  // namespace rt::testing

// ---- What the screen shows: the same as printing the shown line at the start cell

namespace rt::testing {
namespace {

// A picture with something in every cell, so that a glyph left over or a cell painted
// twice shows.
Image& StripedScreen(Runtime& runtime) {
  // Every pixel gets its own colour from x and y, so a glyph left over or a cell painted twice
  // changes the comparison.
  Image& screen = AddScreen(runtime, 320, 720);
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      screen.MutableRow(y)[x] = 0xFF000000u | static_cast<Color>((x * 7 + y * 13) & 0xFFFF);
  screen.opaque = true;
  return screen;
}

// Whatever is typed and rubbed out, the screen must end up the same as one PrintText of `shown` at
// the start cell on a copy. Afterwards the row is where that print ends, and the column is 1.
TEST(InputLineScreen, TheScreenShowsTheLineAsIfPrintedOnceAtTheStartCell) {
  const struct Case {
    const char* name;
    std::string typed;  // each byte one key; Enter follows
    std::string shown;  // what stands on the screen afterwards
    Color back;         // the text background colour
  } cases[] = {
      {"typed text", "Pekka", "Pekka", 0},
      {"Backspace puts the picture back", "Pekkx\ba", "Pekka", 0},
      {"Backspace with an opaque background", "abc\b\b", "a", 0xFF000080u},
      {"a refused comma leaves no trace", "a,b", "ab", 0},
      {"a quoted value shows its quotes", "\"x,y\"z", "\"x,y\"", 0},
      {"Tab blanks paint their cells", "a\tb", "a       b", 0xFF004000u},
      {"Esc shows its glyph", "\x1b", "\x1b", 0},
      {"a line that wraps at the right edge", std::string(30, 'w') + "\b\bv",
       std::string(28, 'w') + "v", 0},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    Runtime runtime(host);
    Image& screen = StripedScreen(runtime);
    screen.text.textColor = 0xFFFCFC54u;
    screen.text.backColor = c.back;
    screen.text.row = 21;
    screen.text.column = 25;
    // The copy taken before editing is the reference that PrintText draws on.
    Image expected = screen;
    PrintText(expected, c.shown, true);

    runtime.PresentFrame();  // as the name screen does: automatic presentation off
    host.TypeTextAt(0.1, c.typed + "\r", 0.03);
    runtime.InputLine();
    EXPECT_EQ(screen.text.row, expected.text.row) << c.name;
    EXPECT_EQ(screen.text.column, 1) << c.name;
    EXPECT_TRUE(screen.pixels() == expected.pixels()) << c.name;
    // After Enter the last presented frame equals the screen.
    EXPECT_TRUE(host.LastFrame().pixels() == screen.pixels()) << c.name;  // the hand-over's frame
  }
}

// At 0.3, after "Hi" (keys at 0.1 and 0.13) and before Enter at 0.4, the last frame shows the
// text. It also shows the cursor at the next cell: column 5 is pixel x 32, and row 2 starts at
// pixel 16, XORed with white.
TEST(InputLineScreen, WhileTypingTheFramesShowTheTypedTextAndTheCursorAfterIt) {
  HeadlessHost host;
  Runtime runtime(host);
  Image& screen = StripedScreen(runtime);
  screen.text.textColor = 0xFFFFFFFFu;
  screen.text.row = 2;
  screen.text.column = 3;
  Image expected = screen;
  PrintText(expected, "Hi", false);
  const int cursorX = 4 * 8, top = 16;
  for (int y = top; y < top + 16; ++y) expected.MutableRow(y)[cursorX] ^= 0xFFFFFFFFu;

  host.TypeTextAt(0.1, "Hi", 0.03);
  host.PressKeyAt(0.4, "\r");
  std::vector<Color> shownAt300;
  host.onSleep = [&](double now) {
    if (shownAt300.empty() && now >= 0.3) shownAt300 = host.LastFrame().pixels();
  };
  runtime.InputLine();
  EXPECT_TRUE(shownAt300 == expected.pixels());
}

// EndProgram clears text row 45 and prints the prompt there from column 1 in the current colours.
// It presents that screen, waits for a key and then throws ProgramEnded; the earlier row 7 does
// not matter.
TEST(EndPrompt, PressAnyKeyStandsOnRow45InTheCurrentTextColour) {
  HeadlessHost host;
  Runtime runtime(host);
  Image& screen = StripedScreen(runtime);
  screen.text.textColor = 0xFFA800A8u;
  screen.text.backColor = 0;
  screen.text.row = 7;
  Image expected = screen;
  ClearTextRow(expected, 45);
  expected.text.row = 45;
  expected.text.column = 1;
  PrintText(expected, "Press any key to continue", false);

  host.PressKeyAt(1.0, "x");
  EXPECT_THROW(runtime.EndProgram(), ProgramEnded);
  EXPECT_TRUE(screen.pixels() == expected.pixels());
  EXPECT_TRUE(host.LastFrame().pixels() == expected.pixels());
}

}  // namespace
}  // namespace rt::testing
