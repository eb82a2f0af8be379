// The OpenAL Soft output, heard through the library's wave-file backend: what the queue
// holds comes out in the file, and an unusable backend means no device. OpenAL Soft reads
// its configuration once per process, so each case runs in a child process of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/desktop/openal_output.h"
#include "tests/unit/sound_analysis.h"

namespace {

constexpr auto kFeedPeriod = std::chrono::milliseconds(16);

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "selvano_audio_" + std::to_string(getpid()) + "_" + name;
}

void WriteWaveConfig(const std::string& conf, const std::string& wav) {
  std::ofstream out(conf);
  out << "[general]\ndrivers = wave\nsample-type = int16\nfrequency = 44100\nchannels = stereo\n"
      << "[wave]\nfile = " << wav << "\n";
}

struct Wav {
  int channels = 0, bitsPerSample = 0, sampleRate = 0;
  std::vector<std::int16_t> samples;
};

// Reads the fmt and data chunks; a data size of 0xFFFFFFFF (never finalised) means "to
// the end of the file".
Wav ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return wav;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id(bytes.data() + at, 4);
    std::size_t size = u32(at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      wav.channels = u16(body + 2);
      wav.sampleRate = static_cast<int>(u32(body + 4));
      wav.bitsPerSample = u16(body + 14);
    } else if (id == "data") {
      size = std::min(size, bytes.size() - body);
      wav.samples.resize(size / 2);
      std::memcpy(wav.samples.data(), bytes.data() + body, wav.samples.size() * 2);
      break;
    }
    at = body + size + (size & 1);
  }
  return wav;
}

// Opens the output, queues one 440 Hz tone of 0.2 s, feeds the stream for `seconds` of
// real time as the housekeeping thread does, and closes.
int PlayToneThroughOpenAl(double seconds) {
  rt::AudioOutput out;
  if (out.Open() != rt::AudioOutput::OpenResult::Ok) return 1;
  rt::SoundQueue queue;
  queue.Enqueue({rt::Sound{440, 0.2, 0.2, rt::kToneAmplitude}});
  out.Feed(queue);
  // The four primed blocks are pulled but not yet heard.
  const double inOutput = queue.SecondsLeftToPlay() - queue.QueuedSeconds();
  if (inOutput <= 0 || inOutput > 4.0 * rt::SoundQueue::kBlockFrames / 44100) return 3;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    out.Feed(queue);
    std::this_thread::sleep_for(kFeedPeriod);
  }
  if (queue.QueuedSeconds() > 0) return 2;
  out.Close();
  return 0;
}

TEST(OpenAlOutput, WaveBackendRecordsTheQueuedTone) {
  const std::string conf = TempPath("alsoft.conf"), wav = TempPath("out.wav");
  WriteWaveConfig(conf, wav);
  std::remove(wav.c_str());
  EXPECT_EXIT(
      {
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
        std::exit(PlayToneThroughOpenAl(0.7));
      },
      ::testing::ExitedWithCode(0), "");

  const Wav w = ReadWav(wav);
  ASSERT_EQ(w.bitsPerSample, 16);
  ASSERT_EQ(w.sampleRate, 44100);
  ASSERT_GE(w.channels, 1);
  const auto left = sound_test::Channel(w.samples, 0, w.channels);
  const auto st = sound_test::SoundingStretches(left, rt::kToneAmplitude / 4, 64);
  ASSERT_EQ(st.size(), 1u);
  EXPECT_NEAR(st[0].Seconds(), 0.2, 0.005);
  EXPECT_NEAR(sound_test::FrequencyHz(left, st[0].start, st[0].end), 440, 440 * 0.01);
  std::remove(wav.c_str());
  std::remove(conf.c_str());
}

TEST(OpenAlOutput, UnavailableBackendMeansNoDevice) {
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
        rt::AudioOutput out;
        std::exit(out.Open() == rt::AudioOutput::OpenResult::NoDevice ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(OpenAlOutput, FeedAndCloseWithoutOpenDoNothing) {
  rt::AudioOutput out;
  rt::SoundQueue queue;
  out.Feed(queue);
  out.Close();
  EXPECT_EQ(queue.Position(), 0);
}

}  // namespace
