// The frame hand-over between the game thread and the window thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/desktop/frame_exchange.h"

namespace rt::desktop {
namespace {

std::vector<std::uint32_t> Filled(int width, int height, std::uint32_t value) {
  return std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, value);
}

std::uint64_t Publish(FrameExchange& x, std::uint32_t value, int width = 4, int height = 3) {
  const auto pixels = Filled(width, height, value);
  return x.Publish(width, height, pixels.data());
}

TEST(DesktopFrameExchange, NothingBeforeTheFirstFrame) {
  FrameExchange x;
  EXPECT_EQ(x.TakeNewest(), nullptr);
  EXPECT_EQ(x.LastSequence(), 0u);
}

TEST(DesktopFrameExchange, ReaderGetsTheNewestFrameOnceAndSkipsOlderOnes) {
  FrameExchange x;
  EXPECT_EQ(Publish(x, 1), 1u);
  EXPECT_EQ(Publish(x, 2), 2u);
  const ExchangedFrame* f = x.TakeNewest();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->sequence, 2u);
  EXPECT_EQ(f->pixels.front(), 2u);
  EXPECT_EQ(x.TakeNewest(), nullptr);  // nothing newer than the one on screen
}

TEST(DesktopFrameExchange, WriterNeverRunsOutOfBuffersAndKeepsTheFrameOnScreen) {
  FrameExchange x;
  Publish(x, 1);
  const ExchangedFrame* onScreen = x.TakeNewest();
  ASSERT_NE(onScreen, nullptr);
  // Many frames while one stays on screen: the writer overwrites the oldest ready one.
  for (std::uint32_t v = 2; v <= 50; ++v) Publish(x, v);
  EXPECT_EQ(onScreen->pixels.front(), 1u);
  EXPECT_EQ(onScreen->sequence, 1u);
  const ExchangedFrame* f = x.TakeNewest();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->sequence, 50u);
  EXPECT_EQ(f->pixels.back(), 50u);
}

TEST(DesktopFrameExchange, AFrameIsComparedWithTheNewestPublished) {
  FrameExchange x;
  const auto ones = Filled(4, 3, 1);
  EXPECT_FALSE(x.SameAsNewest(4, 3, ones.data()));  // nothing published yet
  Publish(x, 1);
  EXPECT_TRUE(x.SameAsNewest(4, 3, ones.data()));
  ASSERT_NE(x.TakeNewest(), nullptr);
  EXPECT_TRUE(x.SameAsNewest(4, 3, ones.data()));  // on screen now
  auto lastDiffers = ones;
  lastDiffers.back() = 2;
  EXPECT_FALSE(x.SameAsNewest(4, 3, lastDiffers.data()));
  EXPECT_FALSE(x.SameAsNewest(3, 4, ones.data()));  // same pixels, other shape
  Publish(x, 2);
  Publish(x, 3);
  EXPECT_FALSE(x.SameAsNewest(4, 3, ones.data()));
  EXPECT_TRUE(x.SameAsNewest(4, 3, Filled(4, 3, 3).data()));
}

TEST(DesktopFrameExchange, FramesMayChangeSize) {
  FrameExchange x;
  Publish(x, 7, 1280, 720);
  Publish(x, 8, 960, 720);
  const ExchangedFrame* f = x.TakeNewest();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->width, 960);
  EXPECT_EQ(f->height, 720);
  EXPECT_EQ(f->pixels.size(), 960u * 720u);
}

// What the reader saw: every frame is checked when taken (whole: every pixel carries the
// frame's own number; in order: numbers only grow, so no frame is shown twice) and again
// just before the next take, as the writer must not touch a frame on screen.
struct ReaderLog {
  std::uint64_t lastSeen = 0;
  int framesSeen = 0;
  bool torn = false;
  bool outOfOrder = false;
  bool changedOnScreen = false;
};

bool Whole(const ExchangedFrame& f) {
  for (std::uint32_t p : f.pixels) {
    if (p != f.sequence) return false;
  }
  return true;
}

// Takes frames as fast as it can until the writer is done and its last frame was taken.
ReaderLog ReadUntilTheLastFrame(FrameExchange& x, const std::atomic<bool>& writerDone) {
  ReaderLog log;
  const ExchangedFrame* onScreen = nullptr;
  for (;;) {
    const bool done = writerDone.load();
    if (onScreen != nullptr) log.changedOnScreen |= !Whole(*onScreen);
    if (const ExchangedFrame* f = x.TakeNewest()) {
      ++log.framesSeen;
      log.outOfOrder |= f->sequence <= log.lastSeen;
      log.lastSeen = f->sequence;
      log.torn |= !Whole(*f);
      onScreen = f;
    }
    if (done && log.lastSeen == x.LastSequence()) return log;
  }
}

// One writer publishing as fast as it can, one reader taking frames: after the writer
// stops the reader gets the very last frame.
TEST(DesktopFrameExchange, StressNoTornFramesAndNewestWins) {
  constexpr int kWidth = 64, kHeight = 48;
  constexpr std::uint32_t kFrames = 20000;
  FrameExchange x;
  std::atomic<bool> writerDone{false};
  std::thread writer([&] {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (std::uint32_t n = 1; n <= kFrames; ++n) {
      std::fill(pixels.begin(), pixels.end(), n);
      const std::uint64_t sequence = x.Publish(kWidth, kHeight, pixels.data());
      EXPECT_EQ(sequence, n);
    }
    writerDone = true;
  });
  const ReaderLog log = ReadUntilTheLastFrame(x, writerDone);
  writer.join();
  EXPECT_FALSE(log.torn);
  EXPECT_FALSE(log.outOfOrder);
  EXPECT_FALSE(log.changedOnScreen);
  EXPECT_EQ(log.lastSeen, kFrames);
  EXPECT_GT(log.framesSeen, 0);
}

// The writer as the host drives it: a frame equal to the newest one is dropped, any other
// published, while the reader keeps taking frames (the comparison reads the newest frame
// outside the lock, perhaps the very one the reader has just taken). Each new frame comes
// 1 to 3 times, as a still screen is redrawn. Frame n carries n in every pixel, so it is
// whole with sequence number n only if no repeat was published and no new frame dropped.
TEST(DesktopFrameExchange, StressRepeatedFramesAreDroppedWhileTheReaderTakes) {
  constexpr int kWidth = 64, kHeight = 48;
  constexpr std::uint32_t kFrames = 10000;
  constexpr std::uint32_t kMaxRepeats = 2;
  FrameExchange x;
  std::atomic<bool> writerDone{false};
  int repeatsPublished = 0, newFramesDropped = 0;
  std::thread writer([&] {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (std::uint32_t n = 1; n <= kFrames; ++n) {
      std::fill(pixels.begin(), pixels.end(), n);
      for (std::uint32_t copy = 0; copy <= n % (kMaxRepeats + 1); ++copy) {
        const bool same = x.SameAsNewest(kWidth, kHeight, pixels.data());
        if (!same) x.Publish(kWidth, kHeight, pixels.data());
        if (copy == 0 && same) ++newFramesDropped;
        if (copy > 0 && !same) ++repeatsPublished;
      }
    }
    writerDone = true;
  });
  const ReaderLog log = ReadUntilTheLastFrame(x, writerDone);
  writer.join();
  EXPECT_EQ(repeatsPublished, 0);
  EXPECT_EQ(newFramesDropped, 0);
  EXPECT_FALSE(log.torn);
  EXPECT_FALSE(log.outOfOrder);
  EXPECT_FALSE(log.changedOnScreen);
  EXPECT_EQ(log.lastSeen, kFrames);
  EXPECT_EQ(x.LastSequence(), kFrames);
}

// The writer never waits for the reader: while the reader holds a frame on screen for a
// long time, publishing stays as fast as a copy.
TEST(DesktopFrameExchange, WriterDoesNotWaitForASlowReader) {
  FrameExchange x;
  Publish(x, 1);
  ASSERT_NE(x.TakeNewest(), nullptr);  // held on screen from here on
  std::atomic<int> published{0};
  std::thread writer([&] {
    for (std::uint32_t v = 2; v < 1002; ++v) {
      Publish(x, v);
      ++published;
    }
  });
  writer.join();  // would hang if publishing waited for the reader to take a frame
  EXPECT_EQ(published.load(), 1000);
  EXPECT_EQ(x.TakeNewest()->sequence, 1001u);
}

}  // namespace
}  // namespace rt::desktop
