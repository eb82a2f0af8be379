// The modal panel: the asking thread blocks until the window thread answers, and a
// window that is gone answers "No".
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/desktop/modal_panel.h"

namespace rt::desktop {
namespace {

// Waits until the panel is up on the "window" side, then answers.
void AnswerWhenShown(ModalPanel& panel, bool yes) {
  while (!panel.Active()) std::this_thread::yield();
  panel.Answer(yes);
}

TEST(DesktopModalPanel, AskBlocksUntilAnswered) {
  for (bool answer : {true, false}) {
    ModalPanel panel;
    auto asked = std::async(std::launch::async, [&] {
      return panel.Ask({"Unhandled Error #5", {"Illegal function call", "Continue?"}, "Y/N"});
    });
    while (!panel.Active()) std::this_thread::yield();
    const auto shown = panel.Showing();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->caption, "Unhandled Error #5");
    EXPECT_EQ(shown->lines.back(), "Continue?");
    panel.Answer(answer);
    EXPECT_EQ(asked.get(), answer);
    EXPECT_FALSE(panel.Active());
  }
}

TEST(DesktopModalPanel, AnswerWithoutAQuestionIsIgnored) {
  ModalPanel panel;
  panel.Answer(true);  // nothing asked yet: must not answer the next question
  auto asked = std::async(std::launch::async, [&] {
    return panel.Ask({"Critical Error", {}, ""});
  });
  AnswerWhenShown(panel, false);
  EXPECT_FALSE(asked.get());
}

TEST(DesktopModalPanel, ClosingTheWindowAnswersNoNowAndLater) {
  ModalPanel panel;
  auto asked = std::async(std::launch::async, [&] {
    return panel.Ask({"Critical Error", {}, ""});
  });
  while (!panel.Active()) std::this_thread::yield();
  const auto versionShown = panel.Version();
  panel.WindowGone();
  EXPECT_FALSE(asked.get());
  EXPECT_FALSE(panel.Ask({"Unhandled Error #9", {}, ""}));  // returns at once
  EXPECT_NE(panel.Version(), versionShown);                 // the window would redraw
}

}  // namespace
}  // namespace rt::desktop
