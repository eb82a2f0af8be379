// What a key press reported by freeglut (or, for the keys freeglut never reports, seen on
// the window by the program's own X connection) means: a key code for the game's queue, a
// press without a code (Shift alone, ø, Caps Lock), or one of the keys the program handles
// itself (display mode, pause, stop). Pure functions of the key and the modifier state,
// tested as tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/input_events.h"

namespace rt::desktop {

// freeglut's numbers for its special keys (GLUT_KEY_*); the window checks that they match.
enum class SpecialKey : int {
  F1 = 1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Left = 100, Up, Right, Down, PageUp, PageDown, Home, End, Insert,
  NumLock = 0x6D, Begin, Delete,
  ShiftLeft = 0x70, ShiftRight, CtrlLeft, CtrlRight, AltLeft, AltRight, SuperLeft, SuperRight,
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

enum class KeyActionKind {
  Ignore,            // nothing reaches the game
  GameKey,           // `code` goes to the key queue
  // A real key the game gets no code for (Shift, Ctrl or Alt alone, ø, €, Caps Lock,
  // Super, ...): ends a wait for a key, queues nothing.
  PressWithoutCode,
  CycleDisplayMode,  // Alt+Enter
  Stop,              // Alt+F4, Ctrl+Break
  Pause,             // Pause: the game halts until the next key, which it never sees
};

struct KeyAction {
  KeyActionKind kind = KeyActionKind::Ignore;
  std::string code;  // for GameKey only
  bool operator==(const KeyAction&) const = default;
};

inline KeyAction GameKey(std::string code) { return {KeyActionKind::GameKey, std::move(code)}; }
inline KeyAction PressWithoutCode() { return {KeyActionKind::PressWithoutCode, {}}; }

// Scan codes of the extended keys, as the game reads them after the leading 0 byte.
inline constexpr unsigned char kScanHome = 71, kScanUp = 72, kScanPageUp = 73, kScanLeft = 75,
                               kScanRight = 77, kScanEnd = 79, kScanDown = 80,
                               kScanPageDown = 81, kScanInsert = 82, kScanDelete = 83,
                               kScanF1 = 59, kScanF11 = 133, kScanF12 = 134;

inline constexpr unsigned char kAsciiEnter = 13, kAsciiBackspace = 8, kAsciiTab = 9,
                               kAsciiEsc = 27, kAsciiDelete = 127;

// freeglut hands the letters above ASCII over in Latin-1, the game's texts are code page
// 437: the code-page-437 byte of each Latin-1 character from 0xA0 on, 0 where code page
// 437 has no such character.
inline constexpr unsigned char kFirstLatin1Letter = 0xA0;
inline constexpr std::array<std::uint8_t, 96> kCodePage437OfLatin1 = {
    255, 173, 155, 156, 0,   157, 0,   0,    // nbsp ¡ ¢ £ ¤ ¥ ¦ §
    0,   0,   166, 174, 170, 0,   0,   0,    // ¨ © ª « ¬ shy ® ¯
    248, 241, 253, 0,   0,   230, 0,   250,  // ° ± ² ³ ´ µ ¶ ·
    0,   0,   167, 175, 172, 171, 0,   168,  // ¸ ¹ º » ¼ ½ ¾ ¿
    0,   0,   0,   0,   142, 143, 146, 128,  // À Á Â Ã Ä Å Æ Ç
    0,   144, 0,   0,   0,   0,   0,   0,    // È É Ê Ë Ì Í Î Ï
    0,   165, 0,   0,   0,   0,   153, 0,    // Ð Ñ Ò Ó Ô Õ Ö ×
    0,   0,   0,   0,   154, 0,   0,   225,  // Ø Ù Ú Û Ü Ý Þ ß
    133, 160, 131, 0,   132, 134, 145, 135,  // à á â ã ä å æ ç
    138, 130, 136, 137, 141, 161, 140, 139,  // è é ê ë ì í î ï
    0,   164, 149, 162, 147, 0,   148, 246,  // ð ñ ò ó ô õ ö ÷
    0,   151, 163, 150, 129, 0,   0,   152,  // ø ù ú û ü ý þ ÿ
};

// An ordinary key: freeglut hands over the byte as typed (Shift applied; with Ctrl a
// letter arrives as its control code 1..26; above ASCII, Latin-1). Every byte freeglut
// reports is a real key press, so one without a code still counts as a press.
inline KeyAction MapOrdinaryKey(unsigned char key, Modifiers mods) {
  if (key == kAsciiEnter && mods.alt) return {KeyActionKind::CycleDisplayMode, {}};
  if (key == kAsciiDelete) return GameKey(ExtendedKey(kScanDelete));
  // A lone 0 byte would read as the first half of an extended key (Ctrl+Space, Ctrl+@).
  if (key == 0) return PressWithoutCode();
  // A wrong glyph in a name is worse than a key that types nothing; 0x80..0x9F are
  // control codes no keyboard types.
  if (key > kAsciiDelete) {
    if (key < kFirstLatin1Letter) return PressWithoutCode();
    const std::uint8_t code = kCodePage437OfLatin1[key - kFirstLatin1Letter];
    if (code == 0) return PressWithoutCode();
    return GameKey(std::string(1, static_cast<char>(code)));
  }
  // Ctrl with a letter gives the letter itself. Backspace, Tab and Enter share their
  // control codes with Ctrl+H, Ctrl+I and Ctrl+M; freeglut cannot tell them apart, and
  // the keys themselves are the ones that matter, so those codes stay as they are.
  constexpr unsigned char kLastControlLetter = 26;
  if (mods.ctrl && key <= kLastControlLetter && key != kAsciiBackspace && key != kAsciiTab &&
      key != kAsciiEnter) {
    const char base = mods.shift ? 'A' : 'a';
    return GameKey(std::string(1, static_cast<char>(base + key - 1)));
  }
  return GameKey(std::string(1, static_cast<char>(key)));
}

// A special key: the extended keys get byte 0 and their scan code, whatever modifiers
// are held; Shift, Ctrl, Alt, Super, Num Lock and the keypad's 5 only count as a press.
inline KeyAction MapSpecialKey(int key, Modifiers mods) {
  const auto k = static_cast<SpecialKey>(key);
  if (k == SpecialKey::F4 && mods.alt) return {KeyActionKind::Stop, {}};
  if (key >= static_cast<int>(SpecialKey::F1) && key <= static_cast<int>(SpecialKey::F10)) {
    return GameKey(ExtendedKey(static_cast<unsigned char>(kScanF1 + key - 1)));
  }
  switch (k) {
    case SpecialKey::F11: return GameKey(ExtendedKey(kScanF11));
    case SpecialKey::F12: return GameKey(ExtendedKey(kScanF12));
    case SpecialKey::Left: return GameKey(ExtendedKey(kScanLeft));
    case SpecialKey::Up: return GameKey(ExtendedKey(kScanUp));
    case SpecialKey::Right: return GameKey(ExtendedKey(kScanRight));
    case SpecialKey::Down: return GameKey(ExtendedKey(kScanDown));
    case SpecialKey::PageUp: return GameKey(ExtendedKey(kScanPageUp));
    case SpecialKey::PageDown: return GameKey(ExtendedKey(kScanPageDown));
    case SpecialKey::Home: return GameKey(ExtendedKey(kScanHome));
    case SpecialKey::End: return GameKey(ExtendedKey(kScanEnd));
    case SpecialKey::Insert: return GameKey(ExtendedKey(kScanInsert));
    case SpecialKey::Delete: return GameKey(ExtendedKey(kScanDelete));
    case SpecialKey::ShiftLeft:
    case SpecialKey::ShiftRight:
    case SpecialKey::CtrlLeft:
    case SpecialKey::CtrlRight:
    case SpecialKey::AltLeft:
    case SpecialKey::AltRight:
    case SpecialKey::SuperLeft:
    case SpecialKey::SuperRight:
    case SpecialKey::NumLock:
    case SpecialKey::Begin: return PressWithoutCode();
    default: return {};  // not one of freeglut's numbers
  }
}

// The X keysyms of Pause and of Break (what Ctrl+Pause gives).
inline constexpr unsigned long kKeysymPause = 0xFF13, kKeysymBreak = 0xFF6B;

// Whether freeglut 3 reports a key press at all: through its keyboard callback when the
// keyboard map gives the key a text (XLookupString's length, counted in bytes), else
// through its special callback for the keysyms of its own list (measured with freeglut
// 3.4: every named keysym from 0xFE00 to 0xFFFF pressed in turn, but those that switch
// on keyboard accessibility, move the pointer or end the server), else not at all.
inline bool FreeglutReportsKey(unsigned long keysym, int textLength) {
  if (textLength > 0) return true;
  constexpr unsigned long kF1 = 0xFFBE, kF12 = 0xFFC9;
  constexpr unsigned long kHome = 0xFF50, kEnd = 0xFF57;            // Home .. End
  constexpr unsigned long kKeypadHome = 0xFF95, kKeypadDelete = 0xFF9F;
  constexpr unsigned long kInsert = 0xFF63, kNumLock = 0xFF7F;
  constexpr unsigned long kShiftLeft = 0xFFE1, kSuperRight = 0xFFEC;  // Shift .. Super
  constexpr unsigned long kCapsLock = 0xFFE5, kShiftLock = 0xFFE6;
  if (keysym >= kF1 && keysym <= kF12) return true;
  if (keysym >= kHome && keysym <= kEnd) return true;
  if (keysym >= kKeypadHome && keysym <= kKeypadDelete) return true;
  if (keysym == kInsert || keysym == kNumLock) return true;
  return keysym >= kShiftLeft && keysym <= kSuperRight && keysym != kCapsLock &&
         keysym != kShiftLock;
}

// A key press the window's own X connection sees: Pause and Break, which freeglut never
// reports, and every other key freeglut does not report, which is still a press. The rest
// comes through freeglut, and is counted there only.
inline KeyAction MapWatchedKey(unsigned long keysym, int textLength, Modifiers mods) {
  if (keysym == kKeysymBreak || (keysym == kKeysymPause && mods.ctrl)) {
    return {KeyActionKind::Stop, {}};
  }
  if (keysym == kKeysymPause) return {KeyActionKind::Pause, {}};
  if (FreeglutReportsKey(keysym, textLength)) return {};
  return PressWithoutCode();
}

}  // namespace rt::desktop
