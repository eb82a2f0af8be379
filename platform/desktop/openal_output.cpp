// Placeholder until the sound work lands: a silent output that always opens.
#include "platform/desktop/openal_output.h"

namespace rt {

struct AudioOutput::State {};
AudioOutput::AudioOutput() : state_(nullptr) {}
AudioOutput::~AudioOutput() = default;
AudioOutput::OpenResult AudioOutput::Open() { return OpenResult::Ok; }
void AudioOutput::Feed(SoundQueue&) {}
void AudioOutput::Close() {}

}  // namespace rt
