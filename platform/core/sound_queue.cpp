// The one sample queue between the game thread and the host's audio output.
#include <algorithm>
#include <cmath>

#include "platform/core/sound.h"

namespace rt {

namespace {

// Rounds up to a multiple of kBlockFrames: 0 stays 0, 4096 stays 4096, and 4097 becomes 8192.
std::int64_t NextBlockBoundary(std::int64_t frame) {
  const std::int64_t block = SoundQueue::kBlockFrames;
  return (frame + block - 1) / block * block;
}

}  // namespace

void SoundQueue::Enqueue(const std::vector<Sound>& sounds) {
  // An empty run, or one whose sounds all have zero length, changes nothing, not even the block
  // alignment.
  const bool anyLength = std::any_of(sounds.begin(), sounds.end(),
                                     [](const Sound& s) { return s.seconds > 0; });
  if (!anyLength) return;
  const double rate = kSampleRate;
  std::lock_guard lock(mutex_);
  // Nothing is left ahead of the stream position, so the new run starts at the next block
  // boundary: at position 5000 it starts at frame 8192.
  if (std::llround(endExact_) <= position_) {
    endExact_ = static_cast<double>(NextBlockBoundary(position_));
  }
  for (const Sound& s : sounds) {
    if (s.seconds <= 0) continue;
    Placed p;
    // Boundaries are rounded from the exact running end, so fractions of a frame carry over and
    // each start equals the previous end.
    p.start = std::llround(endExact_);
    const double sounding = std::clamp(s.soundingSeconds, 0.0, s.seconds);
    p.soundingEnd = std::llround(endExact_ + sounding * rate);
    endExact_ += s.seconds * rate;
    p.end = std::llround(endExact_);
    p.frequencyHz = s.frequencyHz;
    p.amplitude = s.amplitude;
    // A sound that rounds to no frames is dropped, but its fraction has already moved endExact_
    // on.
    if (p.end > p.start) placed_.push_back(p);
  }
}

void SoundQueue::Pull(std::int16_t* out, std::size_t frames) {
  // Everything is silenced first, so gaps and silent tails need no rendering.
  std::fill(out, out + frames * 2, std::int16_t{0});
  std::lock_guard lock(mutex_);
  const std::int64_t from = position_;
  const std::int64_t to = from + static_cast<std::int64_t>(frames);
  for (const Placed& p : placed_) {
    // placed_ is kept in stream order, so the first sound starting past this block ends the scan.
    if (p.start >= to) break;
    const std::int64_t a = std::max(from, p.start);
    // Only the sounding part is rendered, with its offset from the sound's own start.
    const std::int64_t b = std::min(to, p.soundingEnd);
    if (b <= a) continue;
    RenderSquare(out + (a - from) * 2, b - a, a - p.start, p.frequencyHz, p.amplitude,
                 p.soundingEnd - p.start);
  }
  // Sounds that end within what has now been pulled are dropped from the front.
  position_ = to;
  while (!placed_.empty() && placed_.front().end <= position_) placed_.pop_front();
}

double SoundQueue::QueuedSeconds() const {
  std::lock_guard lock(mutex_);
  const std::int64_t left = std::llround(endExact_) - position_;
  return left > 0 ? static_cast<double>(left) / kSampleRate : 0.0;
}

void SoundQueue::SetUnplayedFrames(std::int64_t frames) {
  std::lock_guard lock(mutex_);
  unplayed_ = std::max<std::int64_t>(0, frames);
}

double SoundQueue::SecondsLeftToPlay() const {
  std::lock_guard lock(mutex_);
  // Frames that have been pulled but not yet heard still count as left to play.
  const std::int64_t left = std::llround(endExact_) - (position_ - unplayed_);
  return left > 0 ? static_cast<double>(left) / kSampleRate : 0.0;
}

std::int64_t SoundQueue::Position() const {
  std::lock_guard lock(mutex_);
  return position_;
}

std::vector<SoundQueue::Placed> SoundQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return {placed_.begin(), placed_.end()};
}

void WaitForSoundToPlay(const SoundQueue& queue, double leadSeconds,
                        const std::function<void(double seconds)>& wait,
                        const std::function<double()>& now) {
  constexpr double kCheckSeconds = 0.01;
  constexpr double kSlackSeconds = 1.0;
  // For example, 3 s left to play with a 0.5 s lead gives a limit of 3.5 s, which allows at most
  // 700 checks.
  const double limit = queue.SecondsLeftToPlay() - leadSeconds + kSlackSeconds;
  // Counted as well as timed: a wait that lets no time pass must not hold the caller.
  const auto maxChecks = static_cast<long>(std::ceil(2 * limit / kCheckSeconds));
  const double start = now();
  for (long i = 0; i < maxChecks && queue.SecondsLeftToPlay() > leadSeconds; ++i) {
    if (now() - start > limit) break;
    wait(kCheckSeconds);
  }
}

}  // namespace rt
