// The hand-over of finished frames from the game thread to the window thread: three
// buffers, each free, being written, ready or on screen, with a sequence number. The
// writer takes a free buffer, else the oldest ready one, so it never waits for the
// window; the reader takes the newest ready frame and frees the older ones.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace rt::desktop {

struct ExchangedFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row-major, top row first
  std::uint64_t sequence = 0;         // 1 for the first frame published, then counting up
};

class FrameExchange {
 public:
  // Writer side, one thread only. The copy runs outside the lock; the lock is held only
  // to mark buffers, never while the reader uploads.
  std::uint64_t Publish(int width, int height, const std::uint32_t* pixels) {
    int slot = -1;
    {
      std::lock_guard lock(mutex_);
      slot = PickSlotToWrite();
      state_[slot] = State::Writing;
    }
    ExchangedFrame& f = frames_[slot];
    f.width = width;
    f.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    f.pixels.resize(count);
    if (count > 0) std::memcpy(f.pixels.data(), pixels, count * sizeof(std::uint32_t));
    std::lock_guard lock(mutex_);
    f.sequence = ++lastSequence_;
    state_[slot] = State::Ready;
    return f.sequence;
  }

  // Writer side: whether `pixels` are those of the newest frame published. The game redraws
  // a still screen frame after frame; such a frame need not be uploaded again. The newest
  // frame is never a buffer the reader frees or the writer picks, and only the writer
  // writes pixels, so they are compared outside the lock.
  bool SameAsNewest(int width, int height, const std::uint32_t* pixels) const {
    const ExchangedFrame* newest = nullptr;
    {
      std::lock_guard lock(mutex_);
      for (int i = 0; i < kBuffers; ++i) {
        if (state_[i] != State::Free && frames_[i].sequence == lastSequence_) newest = &frames_[i];
      }
    }
    if (newest == nullptr || newest->width != width || newest->height != height) {
      return false;
    }
    return std::memcmp(newest->pixels.data(), pixels, newest->pixels.size() * sizeof(std::uint32_t)) == 0;
  }

  // Reader side, one thread only: the newest ready frame if it is newer than the one on
  // screen (which is then freed, with every older ready frame), else nullptr. The frame
  // stays untouched by the writer until the next call that returns a newer one.
  const ExchangedFrame* TakeNewest() {
    std::lock_guard lock(mutex_);
    int newest = -1;
    for (int i = 0; i < kBuffers; ++i) {
      if (state_[i] == State::Ready &&
          (newest < 0 || frames_[i].sequence > frames_[newest].sequence)) {
        newest = i;
      }
    }
    if (newest < 0) return nullptr;
    for (int i = 0; i < kBuffers; ++i) {
      if (i != newest && (state_[i] == State::Ready || state_[i] == State::OnScreen)) {
        state_[i] = State::Free;
      }
    }
    state_[newest] = State::OnScreen;
    return &frames_[newest];
  }

  // Sequence number of the newest frame published so far (0 before the first).
  std::uint64_t LastSequence() const {
    std::lock_guard lock(mutex_);
    return lastSequence_;
  }

 private:
  static constexpr int kBuffers = 3;
  enum class State { Free, Writing, Ready, OnScreen };

  // With one writer and one reader at most one buffer is being written and one is on
  // screen, so one of the three is always free or ready.
  int PickSlotToWrite() const {
    int oldestReady = -1;
    for (int i = 0; i < kBuffers; ++i) {
      if (state_[i] == State::Free) return i;
      if (state_[i] == State::Ready &&
          (oldestReady < 0 || frames_[i].sequence < frames_[oldestReady].sequence)) {
        oldestReady = i;
      }
    }
    return oldestReady;
  }

  mutable std::mutex mutex_;
  std::array<State, kBuffers> state_{State::Free, State::Free, State::Free};
  std::array<ExchangedFrame, kBuffers> frames_;
  std::uint64_t lastSequence_ = 0;
};

}  // namespace rt::desktop
