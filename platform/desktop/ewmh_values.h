// The window manager's properties as the X server hands them over, checked before use: any
// client may set any of them to anything, so each is outside input. Pure functions of what
// XGetWindowProperty returned (type, format, items), tested as tables; what fails a check
// counts as not known.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/desktop/display_layout.h"

namespace rt::desktop {

// The predefined atoms of the types read here (Xatom.h; the core protocol fixes them).
inline constexpr unsigned long kAtomType = 4;      // XA_ATOM
inline constexpr unsigned long kCardinalType = 6;  // XA_CARDINAL
inline constexpr unsigned long kWindowType = 33;   // XA_WINDOW

// A property as XGetWindowProperty hands it over: its type (0 when the window has no such
// property), its format (8, 16 or 32 bits an item) and, for format 32 only, its items.
// Xlib puts each 32-bit item into a long, sign-extended: a CARDINAL 4294967295 arrives as -1.
struct PropertyValue {
  unsigned long type = 0;
  int format = 0;
  std::vector<long> items;
};

// The 32-bit items of a property of that type, as the unsigned values that were set; none
// for another type or format. Converting to 32 bits undoes Xlib's sign extension.
inline std::vector<std::uint32_t> Items32(const PropertyValue& value, unsigned long type) {
  std::vector<std::uint32_t> items;
  if (value.type != type || value.format != 32) return items;
  items.reserve(value.items.size());
  for (const long item : value.items) items.push_back(static_cast<std::uint32_t>(item));
  return items;
}

// _NET_SUPPORTING_WM_CHECK: the one window it names; none for window 0.
inline std::optional<unsigned long> SupportingWindow(const PropertyValue& value) {
  const std::vector<std::uint32_t> items = Items32(value, kWindowType);
  if (items.size() != 1 || items[0] == 0) return std::nullopt;
  return items[0];
}

// _NET_WM_STATE holds that state (an atom such as _NET_WM_STATE_FULLSCREEN).
inline bool HasState(const PropertyValue& value, unsigned long state) {
  for (const std::uint32_t atom : Items32(value, kAtomType)) {
    if (atom == state) return true;
  }
  return false;
}

// WM_STATE is set, as a window manager sets it on each window it has taken in (ICCCM: of
// its own type WM_STATE, the window's state first). Its value does not matter here: an
// iconic window is still managed.
inline bool HasWmState(const PropertyValue& value, unsigned long wmStateAtom) {
  return !Items32(value, wmStateAtom).empty();
}

// The work area of the current desktop: _NET_WORKAREA holds x, y, width, height for each
// desktop, _NET_CURRENT_DESKTOP the current desktop's index. Not known when either is
// malformed, when the list has no entry for that desktop (another desktop's area says
// nothing about this one), or when the area is empty, negative or wholly off the screen.
// An area partly off the screen is clipped to it: such an area is most likely one left from
// before the screen shrank, and where it overlaps the screen it still keeps clear of the
// panels.
inline std::optional<ScreenRect> WorkAreaOf(const PropertyValue& areas,
                                            const PropertyValue& currentDesktop,
                                            int screenWidth, int screenHeight) {
  const std::vector<std::uint32_t> current = Items32(currentDesktop, kCardinalType);
  const std::vector<std::uint32_t> list = Items32(areas, kCardinalType);
  if (current.size() != 1 || list.size() % 4 != 0) return std::nullopt;
  const std::size_t desktop = current[0];
  if (desktop >= list.size() / 4) return std::nullopt;
  const std::uint32_t* area = list.data() + 4 * desktop;
  // Beyond a signed 32-bit value a coordinate is a negative one set as CARDINAL.
  constexpr std::uint32_t kLargest = std::numeric_limits<std::int32_t>::max();
  if (std::max({area[0], area[1], area[2], area[3]}) > kLargest) return std::nullopt;
  return OnScreen(area[0], area[1], area[2], area[3], screenWidth, screenHeight);
}

// _NET_FRAME_EXTENTS: left, right, top, bottom. Not known when the frame leaves no room on
// the screen for the window inside it (a negative side, sign-extended, reads as a huge one).
inline std::optional<FrameExtents> FrameExtentsOf(const PropertyValue& value, int screenWidth,
                                                  int screenHeight) {
  const std::vector<std::uint32_t> e = Items32(value, kCardinalType);
  if (e.size() != 4) return std::nullopt;
  if (std::int64_t{e[0]} + e[1] >= screenWidth || std::int64_t{e[2]} + e[3] >= screenHeight) {
    return std::nullopt;
  }
  return FrameExtents{static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]),
                      static_cast<int>(e[3])};
}

}  // namespace rt::desktop
