// The sound stream: tones and music strings become 44100 Hz 16-bit stereo samples in one
// queue, played one after another, never mixed. The game thread queues; the host pulls
// blocks of frames from its own thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace rt {

class SoundQueue {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBlockFrames = 4096;

  // Host side: fills `frames` interleaved stereo frames; silence where nothing is queued.
  void Pull(std::int16_t* out, std::size_t frames);

 private:
  mutable std::mutex mutex_;
};

}  // namespace rt
