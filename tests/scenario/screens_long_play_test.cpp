// Long random play across every screen: thousands of virtual seconds of random keys from
// the title to the results and back through the menu, with the game's invariants checked
// before every step and memory bounded apart from the menu's documented return entries.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/screens.h"
#include "tests/scenario/scenario.h"
#include "tests/scenario/screens_fixture.h"

namespace {

using game::Step;

const std::string& PlayFolder() {
  static const std::string folder = [] {
    const std::string f = scenario::MakeAssetFolder({1, 2, 3, 4, 5, 6, 7, 8, 9});
    screens::WriteTitlePicture(f);
    return f;
  }();
  return folder;
}

// Keys a crowd at one keyboard might press, arrows most often, Enter now and then, the
// rest rarely. "L" is left out: it ends the program through the end prompt.
std::string RandomKey(std::mt19937& random, int playerCountKey) {
  static const std::vector<std::pair<std::string, int>> weighted = {
      {rt::kKeyUp, 8}, {rt::kKeyDown, 8}, {rt::kKeyLeft, 8}, {rt::kKeyRight, 8},
      {rt::kKeyEnter, 4}, {rt::kKeyEsc, 1}, {"j", 2}, {"a", 1}, {"v", 1}, {"w", 1},
      {"b", 1}, {"s", 1}, {"S", 1}, {"0", 1}, {"1", 1}, {"2", 1}, {"-", 1}, {"x", 1},
      {"Q", 1}, {"5", 1}, {"9", 1}, {" ", 1}, {"count", 1},
  };
  static const int total = [] {
    int sum = 0;
    for (const auto& [key, weight] : weighted) sum += weight;
    return sum;
  }();
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (const auto& [key, weight] : weighted) {
    if (pick < weight) return key == "count" ? std::to_string(playerCountKey) : key;
    pick -= weight;
  }
  return rt::kKeyEnter;
}

struct Invariants {
  game::GameState* s = nullptr;
  std::vector<float> lastScores;
  bool scoreMayChange = true;  // a catch, a freeze or a new game since the last frame
  long frames = 0, catches = 0, freezes = 0, gameOvers = 0, menus = 0, entriesLeft = 0;
  Step previous = Step::End;

  std::vector<Step> recent;
  void Check(Step step) {
    if (::testing::Test::HasFatalFailure()) return;  // one failure is enough to read
    recent.push_back(step);
    if (recent.size() > 40) recent.erase(recent.begin());
    if (step == Step::ShipCaught) ++catches;
    if (step == Step::FreezePlayer) ++freezes;
    if (step == Step::GameOverScreen) ++gameOvers;
    if (step == Step::ShipCaught || step == Step::FreezePlayer || step == Step::NewGame) {
      scoreMayChange = true;
    }
    ASSERT_NE(step, Step::ErrorHandler) << "after " << static_cast<int>(previous);
    const std::size_t depth = s->returnStack.count();
    if (step == Step::ShowMenu && previous != Step::ShowMenu) {
      // Every entry to the menu records one return point.
      ++menus;
      ASSERT_EQ(depth, static_cast<std::size_t>(entriesLeft) + 1);
    } else if (previous == Step::ShowMenu && step != Step::ShowMenu) {
      // The menu either returned, taking its entry, or went to a new game or the set-up,
      // leaving it behind.
      if (depth == static_cast<std::size_t>(entriesLeft)) {
        ASSERT_TRUE(step == Step::SetupPlayers || step == Step::AskRounds || step == Step::PickShip ||
                    step == Step::ChooseTagger || step == Step::ReturnToPlay)
            << static_cast<int>(step);
      } else {
        ASSERT_TRUE(step == Step::NewGame || step == Step::SetupPlayers) << static_cast<int>(step);
        ++entriesLeft;
        ASSERT_EQ(depth, static_cast<std::size_t>(entriesLeft));
      }
    } else if (step != Step::ShowMenu) {
      ASSERT_EQ(depth, static_cast<std::size_t>(entriesLeft));
    }
    previous = step;
    if (step != Step::GameFrame) return;

    ++frames;
    const int players = static_cast<int>(s->playerCount);
    ASSERT_GE(players, 1);
    ASSERT_LE(players, 8);
    ASSERT_GE(s->turnPlayer, 1);
    ASSERT_LE(s->turnPlayer, s->playerCount);
    int chasers = 0;
    for (int p = 1; p <= players; ++p) {
      chasers += s->isTagger[p] == 1;
      ASSERT_GT(s->shipX[p], s->fieldLeft) << p;
      ASSERT_LE(s->shipX[p], s->fieldRight - s->shipSize) << p;
      ASSERT_GT(s->shipY[p], s->fieldTop) << p;
      ASSERT_LE(s->shipY[p], s->fieldBottom - s->shipSize) << p;
    }
    ASSERT_EQ(s->taggerCount, chasers);
    if (players <= 2) {
      ASSERT_EQ(chasers, 0);
    }
    std::vector<float> scores;
    for (int p = 1; p <= players; ++p) scores.push_back(s->score[p]);
    if (!scoreMayChange) {
      std::string trace;
      for (Step st : recent) trace += std::to_string(static_cast<int>(st)) + " ";
      ASSERT_EQ(scores, lastScores) << trace;
    }
    lastScores = scores;
    scoreMayChange = false;
  }
};

struct LongPlayCase {
  unsigned seed;
  int players;
  std::int16_t edgeMode;
  double seconds;
  double keysPerSecond;  // slow crowds let turns run out, fast ones catch
};

// "Seed4_8Players_Wrap": the same name in every build, so that a filter can pick a case.
// gtest prints the parameter beside the name in --gtest_list_tests and failures: the same.
std::string LongPlayName(const ::testing::TestParamInfo<LongPlayCase>& info) {
  const char* const edges[] = {"", "Wrap", "Bounce", "Stop"};
  const LongPlayCase& c = info.param;
  return "Seed" + std::to_string(c.seed) + "_" + std::to_string(c.players) +
         (c.players == 1 ? "Player_" : "Players_") + edges[c.edgeMode];
}

void PrintTo(const LongPlayCase& c, std::ostream* out) {
  *out << LongPlayName(::testing::TestParamInfo<LongPlayCase>(c, 0)) << ", " << c.seconds << " s, "
       << c.keysPerSecond << " keys/s";
}

class LongPlay : public ::testing::TestWithParam<LongPlayCase> {};

TEST_P(LongPlay, RandomKeysKeepTheGameSound) {
  const LongPlayCase c = GetParam();
  screens::InFolder in(PlayFolder());
  // No pixel is looked at: frames are counted, not copied.
  rt::HeadlessHost host(rt::HeadlessHost::Options{12 * 3600.0, false, false, false});
  rt::Runtime runtime(host);
  game::Game g{runtime, game::GameState{}};
  screens::Play play(host, g, Step::StartUp);
  Invariants inv;
  inv.s = &g.s;
  play.onStep = [&](Step step) { inv.Check(step); };

  std::mt19937 random(c.seed);
  // Set up the chosen count and edge mode, then let the crowd loose.
  play.Press("x");
  ASSERT_TRUE(play.UntilWaitingIn(Step::SetupPlayers));
  const rt::Handle before = runtime.NewImage(1, 1);
  play.Press(std::to_string(c.players));
  ASSERT_TRUE(play.AdvanceBy(0.3));
  g.s.edgeMode = c.edgeMode;
  // Short games at the slowest speed: more screens per second of play, fewer frames to draw.
  g.s.roundCount = 1;
  g.s.frameDelayMs = 50;

  std::exponential_distribution<double> pause(c.keysPerSecond);
  const double end = host.Now() + c.seconds;
  while (host.Now() < end && !play.Ended() && !::testing::Test::HasFatalFailure()) {
    // Catch and freeze screens wait for a key; keep play moving with a steady stream.
    play.Press(RandomKey(random, c.players));
    ASSERT_TRUE(play.AdvanceBy(0.02 + pause(random)));
  }
  ASSERT_FALSE(play.Ended());
  // No image was made by the game during the whole play.
  EXPECT_EQ(runtime.NewImage(1, 1), before - 1);
  EXPECT_GT(inv.frames, 100);
  RecordProperty("catches", static_cast<int>(inv.catches));
  RecordProperty("gameOvers", static_cast<int>(inv.gameOvers));
  std::cout << "frames " << inv.frames << ", catches " << inv.catches << ", freezes "
            << inv.freezes << ", game overs " << inv.gameOvers << ", menus " << inv.menus
            << ", entries left " << inv.entriesLeft << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongPlay,
                         ::testing::Values(LongPlayCase{1, 2, 1, 600, 4}, LongPlayCase{2, 3, 2, 600, 4},
                                           LongPlayCase{3, 3, 3, 600, 1.5}, LongPlayCase{4, 8, 1, 600, 4},
                                           LongPlayCase{5, 1, 2, 400, 1.5}, LongPlayCase{6, 4, 3, 600, 6}),
                         LongPlayName);

}  // namespace
