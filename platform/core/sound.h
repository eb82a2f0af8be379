// The sound stream: tones and music strings become 44100 Hz 16-bit stereo samples in one
// queue, played one after another, never mixed. The game thread queues; the host pulls
// blocks of frames from its own thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/music_string.h"
#include "platform/core/tone_synth.h"

namespace rt {

class SoundQueue {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBlockFrames = 4096;

  // Host side: fills `frames` interleaved stereo frames; silence where nothing is queued.
  // The stream position (frames pulled so far) advances by `frames`.
  void Pull(std::int16_t* out, std::size_t frames);

  // Game side: appends `sounds` as one run. They follow whatever is still queued without a
  // gap; when nothing is queued the run starts at the next block boundary of the stream,
  // so the first sound after silence keeps the rest of its block as a silent lead-in.
  void Enqueue(const std::vector<Sound>& sounds);

  // Seconds of stream between the current position and the end of everything queued.
  double QueuedSeconds() const;
  // Frames pulled so far.
  std::int64_t Position() const;

  // Host side: how many of the pulled frames the output still holds unheard. A host that
  // plays what it pulls at once (the headless one) leaves it at 0.
  void SetUnplayedFrames(std::int64_t frames);
  // Seconds until everything queued has been heard: what pacing waits on.
  double SecondsLeftToPlay() const;

  // Where each queued sound lies in the stream, in frames from the stream's start.
  struct Placed {
    std::int64_t start = 0;
    std::int64_t soundingEnd = 0;  // first frame of the silent tail
    std::int64_t end = 0;
    double frequencyHz = 0;
    int amplitude = 0;
  };
  // The sounds not yet fully pulled, in stream order.
  std::vector<Placed> Pending() const;

  // The music-string player's state between strings. Game thread only.
  MusicPlayerState music;

 private:
  mutable std::mutex mutex_;
  std::deque<Placed> placed_;
  std::int64_t position_ = 0;
  std::int64_t unplayed_ = 0;
  double endExact_ = 0;  // end of the queue in frames, fraction kept so ticks do not drift
};

// Holds the caller until no more than `leadSeconds` of sound are left to play, waiting
// through `wait` (which lets the host play on) and reading the time from `now`. Gives up
// a second after everything should have played, should the host never play the stream.
void WaitForSoundToPlay(const SoundQueue& queue, double leadSeconds,
                        const std::function<void(double seconds)>& wait,
                        const std::function<double()>& now);

}  // namespace rt
