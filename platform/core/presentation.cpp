// Presentation: explicit frames, the automatic beat (a frame about every 2/60 s while it
// is on), the hand-over between the two, and the end prompt.
#include <cmath>
#include <new>

#include "platform/core/runtime_private.h"
#include "platform/core/text_draw.h"

namespace rt {

namespace {

constexpr int kEndPromptRow = 45;
constexpr char kEndPromptText[] = "Press any key to continue";

}  // namespace

double Runtime::Private::NextAutoPoint(double now) {
  // The beat runs on the host clock from time 0, whether presentation is on or not, as
  // the desktop's housekeeping thread does.
  return (std::floor(now / kAutoPresentInterval + kTimeEpsilon) + 1) * kAutoPresentInterval;
}

void Runtime::Private::PresentScreen(Runtime& r) {
  const Image* screen = r.images_.Screen();
  if (screen == nullptr) return;
  // Every write to an image raises its change count, so the same screen image with the
  // same count is the picture the host shows already: copying and uploading it again
  // would change nothing the player sees.
  Private& p = *r.p_;
  const Handle handle = r.images_.screenHandle();
  if (p.handedOverAny && p.handedOverScreen == handle && p.handedOverChanges == screen->changes()) return;
  try {
    r.host_.Present(*screen);
  } catch (const std::bad_alloc&) {
    FailCritically(r.host_, kCriticalPresentation);
  }
  p.handedOverAny = true;
  p.handedOverScreen = handle;
  p.handedOverChanges = screen->changes();
}

void Runtime::Private::PresentIfDue(Runtime& r) {
  Private& p = *r.p_;
  const double now = r.host_.ElapsedSeconds();
  if (now + kTimeEpsilon < p.nextAutoPresent) return;
  ++p.autoPasses;
  p.nextAutoPresent = NextAutoPoint(now);
  PresentScreen(r);
}

void Runtime::Private::StartAutoPresent(Runtime& r) {
  Private& p = *r.p_;
  if (p.autoPresent) return;
  p.autoPresent = true;
  p.nextAutoPresent = NextAutoPoint(r.host_.ElapsedSeconds());
}

void Runtime::Private::HandOverPresentation(Runtime& r) {
  Private& p = *r.p_;
  const std::uint64_t passesBefore = p.autoPasses;
  for (;;) {
    r.LineEventCheck();  // presents when the next automatic frame is due
    if (p.autoPasses != passesBefore) break;
    const double left = p.nextAutoPresent - r.host_.ElapsedSeconds();
    r.host_.Sleep(left < kCheckInterval ? left : kCheckInterval);
  }
  p.autoPresent = false;
}

void Runtime::PresentFrame() {
  if (errors_.pending == 0) {
    if (!p_->autoPresent) {
      Private::PresentScreen(*this);
    } else if (!p_->autoPresentForGood) {
      Private::HandOverPresentation(*this);
    }
  }
  LineEventCheck();
}

void Runtime::EnableAutoPresent() {
  if (errors_.pending == 0) Private::StartAutoPresent(*this);
  LineEventCheck();
}

bool Runtime::AutoPresentOn() const { return p_->autoPresent; }

void Runtime::EndProgram() {
  LineEventCheck();  // a pending error still goes to the game first
  Image* screen = images_.Screen();
  if (screen != nullptr && CellInGrid(*screen, kEndPromptRow, 1)) {
    ClearTextRow(*screen, kEndPromptRow);  // without blending, whatever the row showed
    const Handle destination = images_.destination;
    images_.destination = kScreen;
    LocateCursor(kEndPromptRow, 1);
    PrintString(kEndPromptText, false);
    images_.destination = destination;
  }
  input_.keys.Clear();
  Private::StartAutoPresent(*this);
  p_->autoPresentForGood = true;

  const std::uint64_t pressesBefore = input_.pressCount.load(std::memory_order_acquire);
  double nextCheck = host_.ElapsedSeconds() + kEndPromptCheckInterval;
  while (input_.pressCount.load(std::memory_order_acquire) == pressesBefore) {
    // Sleep to the next automatic frame or the next check, whichever comes first.
    const double now = host_.ElapsedSeconds();
    double until = nextCheck < p_->nextAutoPresent ? nextCheck : p_->nextAutoPresent;
    if (until - now > kTimeEpsilon) host_.Sleep(until - now);
    Private::PresentIfDue(*this);
    if (host_.ElapsedSeconds() + kTimeEpsilon >= nextCheck) {
      LineEventCheck();
      nextCheck += kEndPromptCheckInterval;
    }
  }
  throw ProgramEnded{};
}

}  // namespace rt
