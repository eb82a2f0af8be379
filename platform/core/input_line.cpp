// The line editor: a typed line of at most 255 bytes, echoed at the text cursor, with
// Backspace, Tab, a blinking cursor, and the rules of a single text value (a comma only
// inside double quotes, nothing after a closing quote).
#include <cmath>
#include <new>
#include <vector>

#include "platform/core/runtime_private.h"
#include "platform/core/text_draw.h"

namespace rt {

namespace {

constexpr std::size_t kMaxLineLength = 255;
constexpr std::size_t kTabWidth = 8;
// The cursor is shown while this bit of a millisecond clock is 0: 512 ms on, 512 ms off.
constexpr std::int64_t kCursorBlinkBit = 1 << 9;

constexpr unsigned char kCodeBackspace = 8;
constexpr unsigned char kCodeTab = 9;
constexpr unsigned char kCodeEnter = 13;
constexpr char kQuote = '"';
constexpr char kComma = ',';

// Control codes the editor does not store (bell, line feed, home, form feed and the
// four cursor moves).
bool IsRefusedControlCode(unsigned char c) {
  return c == 7 || c == 10 || c == 11 || c == 12 || (c >= 28 && c <= 31);
}

}  // namespace

struct Runtime::Private::LineEditor {
  Runtime& r;
  Image& image;
  std::vector<Color> savedPixels;
  bool savedOpaque = false;
  int startRow = 1;
  int startColumn = 1;
  std::string line;  // the bytes as typed and shown, quotes included

  // The cursor as drawn, so that it can be undone exactly.
  bool cursorShown = false;
  int cursorX = 0, cursorY = 0;
  Color cursorColor = 0;
  bool opaqueUnderCursor = false;

  LineEditor(Runtime& runtime, Image& target) : r(runtime), image(target) {
    try {
      savedPixels = image.pixels();
    } catch (const std::bad_alloc&) {
      FailCritically(r.host_, kCriticalLineEditorPicture);
    }
    savedOpaque = image.opaque;
    startRow = image.text.row;
    startColumn = image.text.column;
  }

  std::string Run() {
    const bool autoBefore = r.p_->autoPresent;
    StartAutoPresent(r);
    for (;;) {
      const std::string key = r.input_.keys.Pop();
      if (key.empty()) {
        if (CursorPhaseOn()) ShowCursor(); else HideCursor();
        r.host_.Sleep(kCheckInterval);
        r.LineEventCheck();
        continue;
      }
      if (key.size() != 1) continue;  // arrows and the other extended keys
      const auto c = static_cast<unsigned char>(key[0]);
      if (c == kCodeEnter) break;
      if (c == kCodeBackspace) {
        if (!line.empty()) {
          line.pop_back();
          Redraw();
        }
      } else if (c == kCodeTab) {
        const std::size_t blanks = kTabWidth - line.size() % kTabWidth;
        for (std::size_t i = 0; i < blanks; ++i) Type(' ');
      } else if (!IsRefusedControlCode(c)) {
        Type(static_cast<char>(c));
      }
    }
    HideCursor();
    r.PrintString("", true);  // the cursor to column 1 of the next row
    if (!autoBefore) HandOverPresentation(r);
    return Value();
  }

  void Type(char c) {
    if (line.size() >= kMaxLineLength) return;
    if (Refuses(c)) {
      Redraw();  // the line drawn again without the byte
      return;
    }
    HideCursor();
    line += c;
    r.PrintString(std::string(1, c), false);
  }

  // The line is the value of one text: a double quote as its first byte opens a quoted
  // value that may hold commas; once the closing quote is typed nothing may follow it.
  bool Refuses(char c) const {
    if (!line.empty() && line.front() == kQuote) return line.find(kQuote, 1) != std::string::npos;
    return c == kComma;
  }

  std::string Value() const {
    if (line.empty() || line.front() != kQuote) return line;
    const std::size_t closing = line.find(kQuote, 1);
    return line.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
  }

  // The saved picture back, and the line printed again from the cell where it began.
  void Redraw() {
    image.ReplacePixels(savedPixels);
    image.opaque = savedOpaque;
    cursorShown = false;
    r.LocateCursor(startRow, startColumn);
    if (!line.empty()) r.PrintString(line, false);
  }

  bool CursorPhaseOn() const {
    const auto ms = static_cast<std::int64_t>(std::floor(r.host_.ElapsedSeconds() * 1000));
    return (ms & kCursorBlinkBit) == 0;
  }

  void ShowCursor() {
    if (cursorShown) return;
    const TextCell cell = NextGlyphCell(image);  // after the last column: the next row
    cursorX = (cell.column - 1) * kCellWidth;
    cursorY = (cell.row - 1) * kCellHeight;
    cursorColor = image.text.textColor;
    opaqueUnderCursor = image.opaque;
    InvertCursorPixels();
    if ((cursorColor >> 24) != 0) image.opaque = false;
    cursorShown = true;
  }

  void HideCursor() {
    if (!cursorShown) return;
    InvertCursorPixels();
    image.opaque = opaqueUnderCursor;
    cursorShown = false;
  }

  void InvertCursorPixels() {
    if (cursorX < 0 || cursorX >= image.width()) return;
    for (int y = cursorY; y < cursorY + kCellHeight; ++y) {
      if (y >= 0 && y < image.height()) image.MutableRow(y)[cursorX] ^= cursorColor;
    }
  }
};

std::string Runtime::InputLine() {
  std::string value;
  if (errors_.pending == 0) {
    if (Image* target = images_.Find(images_.destination)) {
      value = Private::LineEditor(*this, *target).Run();
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
  return value;
}

}  // namespace rt
