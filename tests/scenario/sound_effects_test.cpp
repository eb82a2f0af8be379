// The sound effects on the captured stream at sound levels 0, 1 and 2, alone and as the
// game plays them (the turn click, the freeze sweep, the catch fanfare).
#include <gtest/gtest.h>

#include "game/road.h"
#include "tests/scenario/scenario.h"

namespace {

using game::Step;
using scenario::HeardTone;
using scenario::Scenario;

// One tick lasts 1/18.2 s, about 0.0549 s, so a ten-step sweep of single ticks runs about 0.55 s
// and a two-tick fanfare note about 0.11 s.
constexpr double kTick = 1 / 18.2;

// One tone the test expects to hear, with its pitch and its length in seconds.
struct Expected {
  double hz, seconds;
};

::testing::AssertionResult Heard(const std::vector<HeardTone>& heard,
                                 const std::vector<Expected>& expected) {
  // A wrong number of tones fails at once and prints everything that was heard, so a missing or
  // extra tone shows in the message.
  if (heard.size() != expected.size()) {
    return ::testing::AssertionFailure() << "heard " << scenario::Describe(heard);
  }
  for (std::size_t i = 0; i < heard.size(); ++i) {
    // The length tolerance grows with the period, since a tone can only be measured in whole
    // waves: at 100 Hz the period is 0.01 s and a length may be off by 0.008 + 0.015 = 0.023 s.
    const double period = 1 / expected[i].hz;
    // The pitch may be off by 2 %, so a 196 Hz click passes anywhere between about 192 and 200 Hz.
    if (std::abs(heard[i].hz - expected[i].hz) > expected[i].hz * 0.02 ||
        std::abs(heard[i].seconds - expected[i].seconds) > 0.008 + 1.5 * period) {
      return ::testing::AssertionFailure() << "tone " << i << ": heard " << scenario::Describe(heard);
    }
  }
  return ::testing::AssertionSuccess();
}

// Runs start-up, plays one effect, then listens for listen seconds and returns only the tones that
// came after start-up.
std::vector<HeardTone> PlayAlone(float kind, float dir, float level, double listen = 1.5) {
  Scenario play;
  play.RunStartUp();
  // The starting point is taken after start-up, so tones from start-up itself are left out; the
  // size is halved here as at every other call before TonesIn.
  const std::size_t from = play.host.CapturedSound().size() / 2;
  game::PlaySoundEffect(play.g, kind, dir, level);
  play.Wait(listen);
  return scenario::TonesIn(play.host.CapturedSound(), from);
}

// Ten tones of one tick each, falling by 100 Hz from 1000 Hz down to 100 Hz.
const std::vector<Expected> kSweep = {{1000, kTick}, {900, kTick}, {800, kTick}, {700, kTick},
                                      {600, kTick},  {500, kTick}, {400, kTick}, {300, kTick},
                                      {200, kTick},  {100, kTick}};
const std::vector<Expected> kFanfare = {{349, 2 * kTick}, {523, 2 * kTick}, {784, 4 * kTick}};

// Each case gives an effect kind, a direction and a sound level, and lists the tones heard; an
// empty list means silence.
TEST(SoundEffects, EachEffectAtEachLevel) {
  const struct {
    const char* name;
    float kind, dir, level;
    std::vector<Expected> tones;
  } cases[] = {
      {"click up 2", 0, 1, 2, {{196, kTick}}},   {"click right 2", 0, 2, 2, {{220, kTick}}},
      {"click down 2", 0, 3, 2, {{175, kTick}}}, {"click left 2", 0, 4, 2, {{131, kTick}}},
      {"click 1", 0, 2, 1, {}},                  {"click 0", 0, 2, 0, {}},
      {"click dir 0", 0, 0, 2, {}},              {"click dir 5", 0, 5, 2, {}},
      {"sweep 2", 2, 0, 2, kSweep},              {"sweep 1", 2, 0, 1, kSweep},
      {"sweep 0", 2, 0, 0, {}},                  {"fanfare 2", 3, 0, 2, kFanfare},
      {"fanfare 1", 3, 0, 1, kFanfare},          {"fanfare 0", 3, 0, 0, {}},
      {"no such kind", 7, 0, 2, {}},             {"jingle 0", 1, 0, 0, {}},
  };
  // Each case runs in a fresh Scenario, so no effect can still be queued from the case before it.
  for (const auto& c : cases) {
    EXPECT_TRUE(Heard(PlayAlone(c.kind, c.dir, c.level), c.tones)) << c.name;
  }
}

// Two seconds of rest, then G., A, F, the lower F and the long C, each sounding 7/8 of it.
TEST(SoundEffects, GameOverJingle) {
  // Each length is 7/8 of a beat length: 0.65625 of 0.75, 0.21875 of 0.25, 0.4375 of 0.5 and 1.75
  // of 2 s.
  const std::vector<Expected> notes = {
      {783.99, 0.65625}, {880, 0.21875}, {698.46, 0.4375}, {349.23, 0.4375}, {523.25, 1.75}};
  for (float level : {1.0f, 2.0f}) {
    // Seven seconds covers the two seconds of rest plus 0.75 + 0.25 + 0.5 + 0.5 + 2 = 4 s of
    // notes.
    const std::vector<HeardTone> heard = PlayAlone(1, 0, level, 7);
    EXPECT_TRUE(Heard(heard, notes)) << level;
    // Start times are compared only when the counts match, so a short list cannot be read past its
    // end.
    if (heard.size() == notes.size()) {
      EXPECT_NEAR(heard[1].startSeconds - heard[0].startSeconds, 0.75, 0.01);
      EXPECT_GE(heard[0].startSeconds, 2.0);
    }
  }
}

// Effects queue one after another: a click right after the sweep follows its end.
TEST(SoundEffects, LaterEffectWaitsForTheEarlierOne) {
  Scenario play;
  play.RunStartUp();
  game::PlaySoundEffect(play.g, game::kFreezeSweep, 0, 2);
  game::PlaySoundEffect(play.g, game::kTurnClick, 4, 2);
  play.Wait(1.5);
  // The click at direction 4 is the 131 Hz tone, heard after all ten sweep tones.
  std::vector<Expected> expected = kSweep;
  expected.push_back({131, kTick});
  EXPECT_TRUE(Heard(scenario::TonesIn(play.host.CapturedSound()), expected));
}

TEST(SoundEffects, InPlayClickSweepAndFanfare) {
  Scenario play;
  play.PrepareGame(2);
  // Level 2 is needed for the click, which level 1 silences.
  play.s().soundLevel = 2;
  play.RunUntilStep(Step::GameFrame);
  play.Wait(0.3);
  std::size_t from = play.host.CapturedSound().size() / 2;
  play.Press(rt::kKeyUp);
  play.RunFrames(1);
  play.Wait(0.5);
  // The up arrow gives the 196 Hz click.
  EXPECT_TRUE(Heard(scenario::TonesIn(play.host.CapturedSound(), from), {{196, kTick}}));
  // Player 2 lets the turn run out: the sweep sounds while the freeze screen waits.
  play.Wait(6.4);
  from = play.host.CapturedSound().size() / 2;
  // The key comes 1.5 s later so that the whole sweep is heard first; the key then ends the freeze
  // screen.
  play.PressAt(play.Now() + 1.5, "x");
  play.RunUntilStep(Step::RoundInit, 1000);
  EXPECT_TRUE(Heard(scenario::TonesIn(play.host.CapturedSound(), from), kSweep));
}

TEST(SoundEffects, CatchFanfareInPlayAndSilenceAtLevelZero) {
  for (std::int16_t level : {0, 1}) {
    Scenario play;
    play.PrepareGame(2);
    // Level 1 still plays the fanfare, and level 0 plays nothing.
    play.s().soundLevel = level;
    play.RunUntilStep(Step::GameFrame);
    play.s().prevTurnPlayer = 1;
    // Player 2's ship is placed ten pixels right of and below player 1's starting spot at 340,
    // 160, well inside a 32-pixel ship, with player 1 set as the last to steer.
    play.s().shipX[2] = 350;
    play.s().shipY[2] = 170;
    const std::size_t from = play.host.CapturedSound().size() / 2;
    play.PressAt(play.Now() + 1.5, "x");
    play.RunUntilStep(Step::RoundInit, 1000);
    EXPECT_TRUE(Heard(scenario::TonesIn(play.host.CapturedSound(), from),
                      level ? kFanfare : std::vector<Expected>{}))
        << level;
  }
}

}  // namespace
