// The ranking of the results screen: single moves with a rescan after each, so equal
// scores end in an order that depends on the moves made.
#include <gtest/gtest.h>

#include <vector>

#include "game/screens.h"

namespace game {
namespace {

std::vector<int> Rank(const std::vector<float>& scores, int* moves = nullptr) {
  GameState s;
  s.playerCount = static_cast<float>(scores.size());
  for (std::size_t p = 1; p <= scores.size(); ++p) {
    s.score[p] = scores[p - 1];
    s.rankOrder[p] = static_cast<float>(p);
  }
  const int made = RankSort(s);
  if (moves) *moves = made;
  std::vector<int> places;
  for (std::size_t n = 1; n <= scores.size(); ++n) places.push_back(static_cast<int>(s.rankOrder[n]));
  return places;
}

TEST(RankSort, PlacesOfTheRankingTable) {
  const struct {
    std::vector<float> scores;
    std::vector<int> places;
  } cases[] = {
      {{0, 0, 5}, {3, 2, 1}},
      {{5, 0, 0}, {1, 2, 3}},
      {{0, 5, 0}, {2, 1, 3}},
      {{0, 1, 1}, {2, 3, 1}},
      {{1, 0, 1}, {1, 3, 2}},
      {{0, 1}, {2, 1}},
      {{2, 3, 2, 3}, {2, 4, 3, 1}},
      {{0, 0, 5, 5}, {3, 4, 1, 2}},
      {{2, 2, 5, 2}, {3, 2, 1, 4}},
      {{-1, 0, -1, 2}, {4, 2, 1, 3}},
      {{0, 0, 0, 0, 0, 0, 0, 1}, {8, 7, 6, 5, 4, 3, 2, 1}},
      {{1, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {{4, 4, 4, 4, 4}, {1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Rank(c.scores), c.places) << ::testing::PrintToString(c.scores);
  }
}

TEST(RankSort, EqualScoresMakeNoMove) {
  int moves = -1;
  Rank({3, 3, 3, 3, 3, 3, 3, 3}, &moves);
  EXPECT_EQ(moves, 0);
}

TEST(RankSort, RisingScoresOfEightPlayersTake247Moves) {
  int moves = 0;
  EXPECT_EQ(Rank({0, 1, 2, 3, 4, 5, 6, 7}, &moves), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(moves, 247);
}

TEST(RankSort, AlwaysEndsInOrderWithinTheMoveBound) {
  // Every score pattern of up to six players over three values: the scores never rise
  // from place to place, and n players never need more than 2^n - n - 1 moves.
  for (int n = 2; n <= 6; ++n) {
    int patterns = 1;
    for (int i = 0; i < n; ++i) patterns *= 3;
    for (int code = 0; code < patterns; ++code) {
      std::vector<float> scores;
      for (int i = 0, c = code; i < n; ++i, c /= 3) scores.push_back(static_cast<float>(c % 3 - 1));
      int moves = 0;
      const std::vector<int> places = Rank(scores, &moves);
      for (int k = 1; k < n; ++k) {
        ASSERT_GE(scores[places[k - 1] - 1], scores[places[k] - 1]) << code;
      }
      EXPECT_LE(moves, (1 << n) - n - 1);
    }
  }
}

}  // namespace
}  // namespace game
