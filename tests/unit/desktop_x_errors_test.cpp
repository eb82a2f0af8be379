// Which X errors mean that the game's window is gone, and which of the others are written.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/x_errors.h"

namespace rt::desktop {
namespace {

constexpr unsigned long kWindow = 0x2000002;
constexpr unsigned long kOther = 0x2000007;  // another resource of the game's connection
constexpr int kGlxBase = 160;                // where a server put GLX's first error
constexpr int kBadMatch = 8, kBadValue = 2, kBadAccess = 10, kBadPixmap = 4, kBadAlloc = 11;

TEST(DesktopXErrors, OnlyTheWindowsOwnLossEndsTheGame) {
  const GameWindowIds ids{kWindow, kWindow, kGlxBase};
  struct Case {
    const char* name;
    int errorCode;
    unsigned long resourceId;
    bool lost;
  };
  const std::vector<Case> cases = {
      {"BadWindow about the window", kXBadWindow, kWindow, true},
      {"BadDrawable about the window", kXBadDrawable, kWindow, true},
      {"GLXBadDrawable about the window", kGlxBase + kGlxBadDrawable, kWindow, true},
      {"BadWindow about another window", kXBadWindow, kOther, false},
      {"BadDrawable about another drawable", kXBadDrawable, kOther, false},
      {"GLXBadDrawable about another drawable", kGlxBase + kGlxBadDrawable, kOther, false},
      {"BadWindow without a resource", kXBadWindow, 0, false},
      {"BadMatch about the window", kBadMatch, kWindow, false},
      {"BadValue that happens to equal the window's id", kBadValue, kWindow, false},
      {"BadAccess about the window", kBadAccess, kWindow, false},
      {"BadPixmap about the window's id", kBadPixmap, kWindow, false},
      {"BadAlloc", kBadAlloc, 0, false},
      {"another GLX error about the window", kGlxBase + 0, kWindow, false},  // GLXBadContext
      {"GLXBadWindow about the window", kGlxBase + 12, kWindow, false},
      {"GLX's code as a core error", kGlxBadDrawable, kWindow, false},  // BadValue
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XErrorMeansWindowLost(c.errorCode, c.resourceId, ids), c.lost) << c.name;
  }
}

// freeglut draws straight into the window, but a GL drawable of its own would count too;
// without GLX on the server no error code is GLX's.
TEST(DesktopXErrors, TheGlDrawableAndAServerWithoutGlx) {
  const GameWindowIds separate{kWindow, kOther, kGlxBase};
  EXPECT_TRUE(XErrorMeansWindowLost(kGlxBase + kGlxBadDrawable, kOther, separate));
  EXPECT_TRUE(XErrorMeansWindowLost(kXBadDrawable, kOther, separate));
  const GameWindowIds noGlx{kWindow, kWindow, kNoGlx};
  EXPECT_FALSE(XErrorMeansWindowLost(kNoGlx + kGlxBadDrawable, kWindow, noGlx));
  EXPECT_TRUE(XErrorMeansWindowLost(kXBadWindow, kWindow, noGlx));
  const GameWindowIds none{};  // before the window exists
  EXPECT_FALSE(XErrorMeansWindowLost(kXBadWindow, 0, none));
}

TEST(DesktopXErrors, EachKindOfHarmlessErrorIsWrittenOnce) {
  XErrorNotes notes;
  EXPECT_TRUE(notes.FirstOfItsKind(kBadMatch, 42, 0));
  EXPECT_FALSE(notes.FirstOfItsKind(kBadMatch, 42, 0));  // the same again: quiet
  EXPECT_TRUE(notes.FirstOfItsKind(kBadMatch, 43, 0));   // another request
  EXPECT_TRUE(notes.FirstOfItsKind(kBadMatch, 150, 3));  // an extension's request...
  EXPECT_TRUE(notes.FirstOfItsKind(kBadMatch, 150, 4));  // ...and another of its requests
  EXPECT_TRUE(notes.FirstOfItsKind(kBadValue, 42, 0));   // another error
  for (int request = 1; request <= 10; ++request) notes.FirstOfItsKind(kBadAlloc, request, 0);
  // However many kinds come, only the first few are written.
  EXPECT_FALSE(notes.FirstOfItsKind(kBadAccess, 1, 0));
  EXPECT_FALSE(notes.FirstOfItsKind(kBadMatch, 42, 0));
}

}  // namespace
}  // namespace rt::desktop
