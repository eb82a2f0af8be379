// Audio output through OpenAL Soft: the default device, one source and four queued
// buffers of 4096 stereo frames at 44100 Hz, refilled from the SoundQueue by the desktop
// host's housekeeping thread.
#pragma once

#include "platform/core/sound.h"

namespace rt {

class AudioOutput {
 public:
  enum class OpenResult { Ok, NoDevice, NoContext };

  AudioOutput();
  ~AudioOutput();  // closes the device
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device and starts the stream (silence until sound is queued).
  OpenResult Open();
  // Refills every buffer OpenAL has finished with from `queue`, and keeps the source
  // playing. Housekeeping thread, about every 16 ms.
  void Feed(SoundQueue& queue);
  void Close();

 private:
  struct State;
  State* state_;
};

}  // namespace rt
