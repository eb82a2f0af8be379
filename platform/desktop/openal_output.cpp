// Audio output through OpenAL Soft: one streaming source fed with four blocks in turn.
#include "platform/desktop/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <mutex>
#include <vector>

namespace rt {

namespace {

// Blocks queued on the one source at a time: the first Feed queues all of them, later Feeds refill
// only those OpenAL reports as processed.
constexpr int kBufferCount = 4;
// Samples are interleaved, so a block holds kBlockFrames × 2 values, as AL_FORMAT_STEREO16
// expects.
constexpr int kChannels = 2;

}  // namespace

// Every OpenAL handle sits behind one mutex, so Open, Feed and Close never run at once.
struct AudioOutput::State {
  std::mutex mutex;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALuint source = 0;
  std::array<ALuint, kBufferCount> buffers{};
  bool sourceMade = false;
  // Cleared by Release, so the first Feed after each Open queues every buffer before any
  // unqueueing.
  bool primed = false;
  std::vector<std::int16_t> block =
      std::vector<std::int16_t>(SoundQueue::kBlockFrames * kChannels);

  // Pulls one block and queues it; its byte size is frames × 2 channels × 2 bytes.
  void FillAndQueue(ALuint buffer, SoundQueue& queue) {
    queue.Pull(block.data(), SoundQueue::kBlockFrames);
    alBufferData(buffer, AL_FORMAT_STEREO16, block.data(),
                 static_cast<ALsizei>(block.size() * sizeof(std::int16_t)),
                 SoundQueue::kSampleRate);
    alSourceQueueBuffers(source, 1, &buffer);
  }

  // Can be called any number of times. Buffers are detached from the source before being deleted,
  // and the context is made non-current before it is destroyed.
  void Release() {
    if (sourceMade) {
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
      alDeleteSources(1, &source);
      alDeleteBuffers(kBufferCount, buffers.data());
      sourceMade = false;
    }
    primed = false;
    if (context != nullptr) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
      context = nullptr;
    }
    if (device != nullptr) {
      alcCloseDevice(device);
      device = nullptr;
    }
  }
};

AudioOutput::AudioOutput() : state_(new State) {}

AudioOutput::~AudioOutput() {
  Close();
  delete state_;
}

AudioOutput::OpenResult AudioOutput::Open() {
  std::lock_guard lock(state_->mutex);
  State& s = *state_;
  // A second Open first drops the old device, so reopening is allowed.
  s.Release();
  s.device = alcOpenDevice(nullptr);
  if (s.device == nullptr) return OpenResult::NoDevice;
  s.context = alcCreateContext(s.device, nullptr);
  if (s.context == nullptr || alcMakeContextCurrent(s.context) == ALC_FALSE) {
    s.Release();
    return OpenResult::NoContext;
  }
  // Clears any earlier error, so the check below sees only failures from making the source and
  // buffers.
  alGetError();
  alGenSources(1, &s.source);
  alGenBuffers(kBufferCount, s.buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    s.Release();
    return OpenResult::NoContext;
  }
  s.sourceMade = true;
  return OpenResult::Ok;
}

void AudioOutput::Feed(SoundQueue& queue) {
  std::lock_guard lock(state_->mutex);
  State& s = *state_;
  if (!s.sourceMade) return;
  if (!s.primed) {
    for (ALuint buffer : s.buffers) s.FillAndQueue(buffer, queue);
    s.primed = true;
  } else {
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(s.source, 1, &buffer);
      s.FillAndQueue(buffer, queue);
    }
  }
  // A source that ran dry stops; once it has blocks again it must be started anew.
  ALint sourceState = AL_STOPPED;
  alGetSourcei(s.source, AL_SOURCE_STATE, &sourceState);
  if (sourceState != AL_PLAYING) alSourcePlay(s.source);
  // What is queued in OpenAL is pulled but not yet heard; pacing counts it as still to play.
  ALint queued = 0, offset = 0;
  alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(s.source, AL_SAMPLE_OFFSET, &offset);
  // For example, with 4 blocks queued and the source 1000 frames into the first, this gives
  // 4·kBlockFrames − 1000.
  queue.SetUnplayedFrames(static_cast<std::int64_t>(queued) * SoundQueue::kBlockFrames - offset);
}

void AudioOutput::Close() {
  std::lock_guard lock(state_->mutex);
  state_->Release();
}

}  // namespace rt
