// A Runtime on a headless host with a screen image made directly in the image store, for
// the unit tests of keys, time, waits, presentation and the line editor.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_host.h"
#include "platform/runtime.h"

namespace rt::testing {

// A screen of `width` x `height` pixels, every pixel `fill`, made directly in the store.
inline Image& AddScreen(Runtime& runtime, int width = kScreenWidth, int height = kScreenHeight,
                        Color fill = 0) {
  Image image(width, height, fill);
  image.opaque = (fill >> 24) == 0xFF;
  const Handle handle = runtime.images().Add(std::move(image));
  runtime.images().SetScreen(handle);
  return *runtime.images().Screen();
}

// An unchanged screen is handed over only once: this changes one pixel of the screen (its
// last) at the start of every sleep, so every presentation has a new picture to hand over.
inline void KeepScreenChanging(HeadlessHost& host, Image& screen) {
  host.onSleep = [&screen](double) { ++screen.MutablePixels().back(); };
}

class RuntimeTest : public ::testing::Test {
 protected:
  explicit RuntimeTest(HeadlessHost::Options options = {})
      : host(options), runtime(std::make_unique<Runtime>(host)) {}

  Image& MakeScreen(int width = kScreenWidth, int height = kScreenHeight, Color fill = 0) {
    return AddScreen(*runtime, width, height, fill);
  }

  // Turns automatic presentation off the way the game does: one explicit presentation.
  void AutoPresentOff() {
    runtime->PresentFrame();
    ASSERT_FALSE(runtime->AutoPresentOn());
  }

  Runtime& rt() { return *runtime; }

  HeadlessHost host;
  std::unique_ptr<Runtime> runtime;
};

}  // namespace rt::testing
