// The error state: first error kept, operations idle while one is pending, the hand-over
// by the per-step check, the unhandled-error panel once the error screen runs, and the
// critical failure.
#include <functional>

#include "runtime_fixture.h"

namespace rt::testing {
namespace {

using ErrorsTest = RuntimeTest;

// RaiseError stores a number only while none is pending, so the second raise is dropped.
// LineEventCheck throws the pending number as ErrorRaised and clears it, so a second check with
// nothing pending returns normally.
TEST_F(ErrorsTest, OnlyTheFirstErrorIsKeptAndTheCheckHandsItOverOnce) {
  rt().RaiseError(kInvalidHandle);
  rt().RaiseError(kIllegalFunctionCall);
  EXPECT_EQ(rt().PendingError(), kInvalidHandle);
  try {
    rt().LineEventCheck();
    FAIL() << "no hand-over";
  } catch (const ErrorRaised& e) {
    EXPECT_EQ(e.number, kInvalidHandle);
  }
  EXPECT_EQ(rt().PendingError(), 0);
  EXPECT_NO_THROW(rt().LineEventCheck());
}

// Each operation is called with an error pending and must throw it before doing any work.
// Afterwards the test checks that the queued key is still there, virtual time has not moved and no
// frame was presented.
TEST_F(ErrorsTest, OperationsDoNothingWhileAnErrorIsPendingAndHandItOver) {
  // A screen exists so that PresentFrame, InputLine and EndProgram would have something to act on
  // if they did not stop at the pending error.
  MakeScreen(64, 64);
  struct Case {
    const char* name;
    std::function<void(Runtime&)> call;
  };
  const Case cases[] = {
      {"ReadKey", [](Runtime& r) { r.ReadKey(); }},
      {"ClearKeyBuffers", [](Runtime& r) { r.ClearKeyBuffers(); }},
      {"SleepUntilKey", [](Runtime& r) { r.SleepUntilKey(); }},
      {"DelaySeconds", [](Runtime& r) { r.DelaySeconds(5); }},
      {"LimitFrameRate", [](Runtime& r) { r.LimitFrameRate(50); }},
      {"ReadTimer", [](Runtime& r) { r.ReadTimer(); }},
      {"PresentFrame", [](Runtime& r) { r.PresentFrame(); }},
      {"EnableAutoPresent", [](Runtime& r) { r.EnableAutoPresent(); }},
      {"InputLine", [](Runtime& r) { r.InputLine(); }},
      {"EndProgram", [](Runtime& r) { r.EndProgram(); }},
  };
  for (const Case& c : cases) {
    // The key is pressed at the current time and the short Sleep delivers it, so every case starts
    // with exactly one key waiting.
    host.PressKeyAt(host.Now(), "a");
    host.Sleep(0.001);  // the key waits in the queue
    // Both snapshots are taken after the delivering Sleep, so only the call under test could
    // change them.
    const int framesBefore = host.FrameCount();
    const double timeBefore = host.Now();
    rt().RaiseError(kSubscriptOutOfRange);
    try {
      c.call(rt());
      ADD_FAILURE() << c.name << ": no hand-over";
    } catch (const ErrorRaised& e) {
      EXPECT_EQ(e.number, kSubscriptOutOfRange) << c.name;
    }
    EXPECT_EQ(rt().input().keys.Waiting(), 1) << c.name << " touched the queue";
    EXPECT_EQ(host.Now(), timeBefore) << c.name << " waited";
    EXPECT_EQ(host.FrameCount(), framesBefore) << c.name << " presented";
    // Empties the queue so the next case again starts from one key; the hand-over has already
    // cleared the pending error.
    rt().input().keys.Clear();
  }
}

// After MarkErrorHandlerRunning, RaiseError no longer leaves the error pending. It shows a host
// panel reading "Unhandled Error #<number>", the name and "Continue?". The host's answer decides
// whether the program goes on or RaiseError throws ProgramEnded.
TEST_F(ErrorsTest, WhileTheErrorScreenRunsErrorsGoToTheHostPanel) {
  rt().MarkErrorHandlerRunning();

  host.continueAfterError = true;  // "Yes": the program goes on, nothing pending
  EXPECT_NO_THROW(rt().RaiseError(kInvalidHandle));
  EXPECT_EQ(rt().PendingError(), 0);
  // Nothing was left pending by the "Yes" answer, so the per-step check has nothing to throw.
  EXPECT_NO_THROW(rt().LineEventCheck());
  ASSERT_EQ(host.panels.size(), 1u);
  EXPECT_EQ(host.panels[0], "Unhandled Error #258\nInvalid handle\nContinue?");

  host.continueAfterError = false;  // "No": the program ends
  EXPECT_THROW(rt().RaiseError(kIllegalFunctionCall), ProgramEnded);
  ASSERT_EQ(host.panels.size(), 2u);
  EXPECT_EQ(host.panels[1], "Unhandled Error #5\nIllegal function call\nContinue?");
}

// ErrorName maps each known number to its text; a number without a name, such as 77 here, gets
// "Unknown error".
TEST(ErrorNames, KnownNumbersHaveTheirNamesOthersAGenericOne) {
  const struct {
    int number;
    const char* name;
  } cases[] = {{3, "RETURN without GOSUB"},
               {5, "Illegal function call"},
               {9, "Subscript out of range"},
               {258, "Invalid handle"},
               {77, "Unknown error"}};
  for (const auto& c : cases) EXPECT_EQ(ErrorName(c.number), c.name) << c.number;
}

// LineEventCheck looks at the stop request before the pending error, so it throws ProgramEnded
// rather than ErrorRaised.
TEST_F(ErrorsTest, AStopRequestEndsTheProgramBeforeAPendingErrorIsHandedOver) {
  rt().RaiseError(kInvalidHandle);
  rt().input().stopRequested = true;
  EXPECT_THROW(rt().LineEventCheck(), ProgramEnded);
}

// The pause begins at 0 and the key comes at 0.5. The check must hold in virtual time until the
// key arrives, clear the pause, and drop the key from both the queue and the press count. The
// bounds let the check pass 0.5 by at most about 10 ms.
TEST_F(ErrorsTest, APauseHoldsTheCheckUntilAKeyWhichIsDiscarded) {
  host.RequestPauseAt(0);
  host.PressKeyAt(0.5, "x");
  host.Sleep(0.001);  // the pause arrives
  // Read before the check, so any rise afterwards would show that the pausing key was counted as a
  // press.
  const auto pressesBefore = rt().input().pressCount.load();
  rt().LineEventCheck();
  EXPECT_NEAR(host.Now(), 0.5, 0.0101);
  EXPECT_GE(host.Now(), 0.5);
  EXPECT_FALSE(rt().input().pauseRequested);
  EXPECT_EQ(rt().input().keys.Waiting(), 0);
  EXPECT_EQ(rt().input().pressCount.load(), pressesBefore);
}

// A stop requested at 0.3 ends the pause without any key; the check throws near 0.3 instead of
// waiting on.
TEST_F(ErrorsTest, AStopRequestEndsAPause) {
  host.RequestPauseAt(0);
  host.RequestStopAt(0.3);
  host.Sleep(0.001);
  EXPECT_THROW(rt().LineEventCheck(), ProgramEnded);
  EXPECT_NEAR(host.Now(), 0.3, 0.0101);
}

// FailCritically does not return. It shows a panel with the critical case number and throws
// CriticalFailure carrying the same text; kCriticalLineEditorPicture is case #1.
TEST_F(ErrorsTest, ACriticalFailureShowsItsCaseNumberAndEndsPastTheGame) {
  try {
    FailCritically(host, kCriticalLineEditorPicture);
    FAIL() << "returned";
  } catch (const CriticalFailure& failure) {
    EXPECT_EQ(failure.message, "Critical Error #1");
  }
  ASSERT_EQ(host.panels.size(), 1u);
  EXPECT_EQ(host.panels[0], "Critical Error #1");
}

}  // namespace
}  // namespace rt::testing
