// Arrays with the game's declared index ranges (0..10 for the player slots, 0..50 for the
// sheets). Indexes are game numbers (singles) rounded to the nearest integer, ties to
// even; an index outside the range raises error 9 into the error screen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/errors.h"
#include "platform/core/types.h"

namespace game {

template <typename T, int Last>
class CheckedArray {
 public:
  static constexpr int kFirst = 0;
  static constexpr int kLast = Last;

  T& operator[](double index) { return values_[Slot(index)]; }
  const T& operator[](double index) const { return values_[Slot(index)]; }

  void Fill(const T& value) { values_.fill(value); }

 private:
  static std::size_t Slot(double index) {
    const std::int32_t i = rt::RoundToInt(index);
    if (i < kFirst || i > kLast) throw rt::ErrorRaised{rt::kSubscriptOutOfRange};
    return static_cast<std::size_t>(i);
  }
  std::array<T, Last + 1> values_{};
};

template <typename T>
using PlayerArray = CheckedArray<T, 10>;

}  // namespace game
