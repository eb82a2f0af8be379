// Which X errors mean that the game's window is gone, and which errors are worth a line on
// standard error: pure functions of the error's numbers, tested as tables. The process's
// error handler (x_error_handlers) applies them.
#pragma once

#include <array>
#include <cstddef>

namespace rt::desktop {

// X's core error codes (X.h; x_error_handlers checks them) and GLX's own code
// (GLXBadDrawable of the GLX protocol), which GLX adds to the extension's error base.
inline constexpr int kXBadWindow = 3;
inline constexpr int kXBadDrawable = 9;
inline constexpr int kGlxBadDrawable = 2;
inline constexpr int kNoGlx = -1;  // the error base when the server has no GLX

struct GameWindowIds {
  unsigned long window = 0;       // the X window
  unsigned long glxDrawable = 0;  // what GL draws into (freeglut draws into the window itself)
  int glxErrorBase = kNoGlx;
};

// Only an error that says the game's own window or drawable no longer exists means the
// window is gone. Any other error (a stray request of freeglut's or the driver's, about
// some other resource) leaves the window as it is, and the game goes on.
inline bool XErrorMeansWindowLost(int errorCode, unsigned long resourceId,
                                  const GameWindowIds& ids) {
  const bool aboutTheWindow =
      resourceId != 0 && (resourceId == ids.window || resourceId == ids.glxDrawable);
  if (!aboutTheWindow) return false;
  if (errorCode == kXBadWindow || errorCode == kXBadDrawable) return true;
  return ids.glxErrorBase != kNoGlx && errorCode == ids.glxErrorBase + kGlxBadDrawable;
}

// Errors that leave the game running are written once each: the first of every kind
// (error code, request and minor request), up to a few kinds; a request that keeps failing
// would otherwise fill standard error.
class XErrorNotes {
 public:
  static constexpr std::size_t kMaxKinds = 8;

  // Whether this error is to be written; remembers it.
  bool FirstOfItsKind(int errorCode, int requestCode, int minorCode) {
    const Kind kind{errorCode, requestCode, minorCode};
    for (std::size_t i = 0; i < count_; ++i) {
      if (kinds_[i] == kind) return false;
    }
    if (count_ == kMaxKinds) return false;
    kinds_[count_++] = kind;
    return true;
  }

 private:
  struct Kind {
    int errorCode, requestCode, minorCode;
    bool operator==(const Kind&) const = default;
  };
  std::array<Kind, kMaxKinds> kinds_{};
  std::size_t count_ = 0;
};

}  // namespace rt::desktop
