// The music-string player: its commands, the state it keeps between strings, and the
// game-over jingle as it sounds in the stream.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/music_string.h"
#include "platform/headless/headless_host.h"
#include "platform/runtime.h"
#include "tests/unit/sound_analysis.h"

namespace {

using rt::MusicPlayerState;
using rt::ParseMusicString;
using sound_test::Channel;
using sound_test::ErrorOf;
using sound_test::kRate;
using sound_test::SoundFixture;

// Music plays at the default volume of 50, so every note is expected at half the tone amplitude
// and every rest at 0.
constexpr int kMusicAmplitude = rt::kToneAmplitude / 2;  // volume 50 of 100

// Octave 3, semitone 9 is fixed at 880 Hz, with a factor of 2^(1/12) per semitone: semitone 7 is
// 880 × 2^(-2/12) ≈ 783.99, and octave 2 halves the A to 440.
TEST(NoteFrequency, EqualTemperamentFromTheAOfOctaveThree) {
  const struct {
    int octave, semitone;
    double hz;
  } cases[] = {{3, 9, 880.0}, {3, 7, 783.99}, {3, 5, 698.46}, {2, 5, 349.23},
               {3, 0, 523.25}, {2, 9, 440.0},  {0, 0, 65.41},  {6, 11, 7902.13}};
  for (const auto& c : cases) {
    EXPECT_NEAR(rt::NoteFrequency(c.octave, c.semitone), c.hz, 0.005) << c.octave << " " << c.semitone;
  }
}

// Length and sounding part in seconds, frequency in Hz, of each sound a string makes.
struct Expected {
  double hz, seconds, sounding;
};

// Parses from the given state and checks each sound in order, with 0.01 Hz of slack on frequency
// and none on the two durations.
void ExpectSounds(const std::string& text, const MusicPlayerState& from,
                  const std::vector<Expected>& expected) {
  SCOPED_TRACE(text);
  const auto parsed = ParseMusicString(text, from);
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->sounds.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const rt::Sound& s = parsed->sounds[i];
    EXPECT_NEAR(s.frequencyHz, expected[i].hz, 0.01);
    EXPECT_DOUBLE_EQ(s.seconds, expected[i].seconds);
    EXPECT_DOUBLE_EQ(s.soundingSeconds, expected[i].sounding);
    EXPECT_EQ(s.amplitude, expected[i].hz == 0 ? 0 : kMusicAmplitude);
  }
}

// At tempo 120 a quarter is 0.5 s and a whole 2 s. P1 is the 2 s rest, G. is a dotted quarter of
// 0.75 s sounding 0.75 × 7/8 = 0.65625, and L8A lasts 0.25 s. Then < drops F to 349.23 Hz before >
// restores octave 3.
TEST(MusicString, GameOverJingleSteps) {
  ExpectSounds("MBMNO3L4P1G.L8AL4F<F>L1C", {},
               {{0, 2.0, 0},
                {783.99, 0.75, 0.65625},
                {880.00, 0.25, 0.21875},
                {698.46, 0.5, 0.4375},
                {349.23, 0.5, 0.4375},
                {523.25, 2.0, 1.75}});
}

// From octave 3 at tempo 120, two dots give 1 + 1/2 + 1/4 = 2.25 times the length. ML sounds the
// whole note and MS three quarters of it. A < at octave 0 or a > at octave 6 changes nothing, T240
// halves the quarter, N46 is the A of octave 3, and a string of settings alone makes no sound.
TEST(MusicString, CommandsOfThePlayer) {
  MusicPlayerState o3;
  o3.octave = 3;
  const double a = 880, whole = 2.0;
  const struct {
    std::string text;
    std::vector<Expected> sounds;
  } cases[] = {
      {"A", {{a, whole / 4, whole / 4 * 7 / 8}}},
      {"A8", {{a, whole / 8, whole / 8 * 7 / 8}}},
      {"A..", {{a, whole / 4 * 2.25, whole / 4 * 2.25 * 7 / 8}}},
      {"MLA", {{a, 0.5, 0.5}}},
      {"MSA", {{a, 0.5, 0.375}}},
      {"A#", {{rt::NoteFrequency(3, 10), 0.5, 0.4375}}},
      {"A+", {{rt::NoteFrequency(3, 10), 0.5, 0.4375}}},
      {"A-", {{rt::NoteFrequency(3, 8), 0.5, 0.4375}}},
      {"<A>A>A", {{440, 0.5, 0.4375}, {a, 0.5, 0.4375}, {1760, 0.5, 0.4375}}},
      {"O0<CO6>>C", {{rt::NoteFrequency(0, 0), 0.5, 0.4375}, {rt::NoteFrequency(6, 0), 0.5, 0.4375}}},
      {"P2P4.", {{0, 1.0, 0}, {0, 0.75, 0}}},
      {"T240A", {{a, 0.25, 0.21875}}},
      {"N46", {{a, 0.5, 0.4375}}},
      {"N0", {{0, 0.5, 0}}},
      {"a b", {{a, 0.5, 0.4375}, {rt::NoteFrequency(3, 11), 0.5, 0.4375}}},
      {"L16O2L2", {}},
  };
  for (const auto& c : cases) ExpectSounds(c.text, o3, c.sounds);
}

// The state after one string seeds the next parse, where MF turns background off again.
TEST(MusicString, StateAfterTheString) {
  const auto parsed = ParseMusicString("MBMSO2L8T150V80", {});
  ASSERT_TRUE(parsed.has_value());
  const MusicPlayerState& s = parsed->stateAfter;
  EXPECT_TRUE(s.background);
  EXPECT_EQ(s.articulation, 0.75);
  EXPECT_EQ(s.octave, 2);
  EXPECT_EQ(s.defaultLength, 8);
  EXPECT_EQ(s.tempo, 150);
  EXPECT_EQ(s.volume, 80);
  EXPECT_FALSE(ParseMusicString("MF", s)->stateAfter.background);
}

TEST(MusicString, PlayerDefaults) {
  const MusicPlayerState s;
  EXPECT_EQ(s.tempo, 120);
  EXPECT_EQ(s.volume, 50);
  EXPECT_EQ(s.articulation, 7.0 / 8.0);
  EXPECT_FALSE(s.background);
}

// An unknown command, a missing or out-of-range number, or a number too large rejects the whole
// string, even after a valid prefix such as CD.
TEST(MusicString, UnknownOrOutOfRangeCommandsRejectTheWholeString) {
  const char* bad[] = {"X", "CDX", "MX", "M", "O7", "O", "L0", "L65", "L", "P", "P0",
                       "T31", "T256", "V101", "N85", "C0", "C65", "H", "C;D", "L99999999999"};
  for (const char* text : bad) EXPECT_FALSE(ParseMusicString(text, {}).has_value()) << text;
}


using Player = SoundFixture;

// The settings-only string queues nothing. C then plays in octave 2 as an eighth of 0.25 s,
// sounding three quarters of that under MS, with lengths in rounded samples.
TEST_F(Player, KeepsItsStateFromOneStringToTheNext) {
  r.PlayMusicString("MBO2L8MS");
  EXPECT_TRUE(q.Pending().empty());
  r.PlayMusicString("C");
  const auto p = q.Pending();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NEAR(p[0].frequencyHz, rt::NoteFrequency(2, 0), 1e-9);
  EXPECT_EQ(p[0].end - p[0].start, std::llround(0.25 * kRate));
  EXPECT_EQ(p[0].soundingEnd - p[0].start, std::llround(0.25 * 0.75 * kRate));
}

// O5L16 parses before X fails, yet the octave stays 2 and the length 4: a rejected string changes
// no state.
TEST_F(Player, BadStringRaisesError5PlaysNothingAndKeepsTheState) {
  r.PlayMusicString("MBO2");
  EXPECT_EQ(ErrorOf(r, [&] { r.PlayMusicString("O5L16CX"); }), 5);
  EXPECT_TRUE(q.Pending().empty());
  EXPECT_EQ(q.music.octave, 2);
  EXPECT_EQ(q.music.defaultLength, 4);
}

TEST_F(Player, EmptyStringDoesNothing) {
  EXPECT_EQ(ErrorOf(r, [&] { r.PlayMusicString(""); }), 0);
  EXPECT_TRUE(q.Pending().empty());
  EXPECT_EQ(q.music, MusicPlayerState{});
}

TEST_F(Player, GameOverJingleInTheStream) {
  r.PlayMusicString("MBMNO3L4P1G.L8AL4F<F>L1C");
  EXPECT_EQ(host.Now(), 0) << "background: returns at once";
  EXPECT_DOUBLE_EQ(q.QueuedSeconds(), 6.0);

  // This holds just under 7 s, rounded down to whole pulls of 4096 two-value frames. That is more
  // than the 6 s queued, so the last check expects the queue drained.
  std::vector<std::int16_t> stream(static_cast<std::size_t>(7 * kRate) / 4096 * 4096 * 2);
  for (std::size_t at = 0; at < stream.size(); at += 4096 * 2) q.Pull(stream.data() + at, 4096);
  const auto left = Channel(stream);

  const struct {
    double hz, start, sounding;
  } steps[] = {{783.99, 2.0, 0.65625}, {880.0, 2.75, 0.21875}, {698.46, 3.0, 0.4375},
               {349.23, 3.5, 0.4375},  {523.25, 4.0, 1.75}};
  // The opening rest and each note's silent tail leave one sounding stretch per note, five in all.
  const auto st = sound_test::SoundingStretches(left);
  ASSERT_EQ(st.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(st[k].start / kRate, steps[k].start, 1 / kRate);
    EXPECT_NEAR(st[k].Seconds(), steps[k].sounding, 1 / kRate);
    EXPECT_NEAR(sound_test::FrequencyHz(left, st[k].start, st[k].end), steps[k].hz,
                steps[k].hz * 0.005);
    int peak = 0;
    for (auto i = st[k].start; i < st[k].end; ++i) peak = std::max(peak, std::abs(left[i]));
    EXPECT_EQ(peak, kMusicAmplitude);
  }
  EXPECT_EQ(q.QueuedSeconds(), 0);
}

// The tone waits behind the 6 s of music, so it starts at sample 6 × kRate, and it keeps full tone
// amplitude rather than the music's half.
TEST_F(Player, EffectAfterTheJingleWaitsForItsEnd) {
  r.PlayMusicString("MBMNO3L4P1G.L8AL4F<F>L1C");
  r.PlayTone(349, 2);
  const auto p = q.Pending();
  EXPECT_EQ(p.back().start, std::llround(6 * kRate));
  EXPECT_EQ(p.back().amplitude, rt::kToneAmplitude);
}

}  // namespace
