// Placeholder until the sound work lands: tones, music strings and the sample stream.
#include <algorithm>

#include "platform/runtime.h"

namespace rt {

void Runtime::PlayTone(double, double) {}
void Runtime::PlayMusicString(const std::string&) {}

void SoundQueue::Pull(std::int16_t* out, std::size_t frames) {
  std::fill(out, out + frames * 2, std::int16_t{0});
}

}  // namespace rt
