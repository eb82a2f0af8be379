// The menu's return points, as the game records them: a stack of numbers that starts
// with room for 16384 entries and doubles whenever it fills. Only the menu's return takes
// an entry off; "Aloita alusta" and "Valitse pelaajat" leave theirs behind.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/errors.h"

namespace game {

enum class ReturnPoint : std::uint32_t {
  ReturnToPlayerCount = 1,
  ReturnToRounds = 2,
  ReturnToShipChoice = 3,
  ReturnToChaserChoice = 5,
  ReturnToPlay = 6,
  ReturnAfterGameOver = 7,
};

class ReturnStack {
 public:
  static constexpr std::size_t kStartCapacity = 16384;

  ReturnStack() { entries_.resize(kStartCapacity); }

  void Push(ReturnPoint point) {
    entries_[count_] = static_cast<std::uint32_t>(point);
    ++count_;
    if (count_ == entries_.size()) entries_.resize(entries_.size() * 2);
  }
  // A return with no return point recorded raises error 3.
  ReturnPoint Pop() {
    if (count_ == 0) throw rt::ErrorRaised{rt::kReturnWithoutGosub};
    --count_;
    return static_cast<ReturnPoint>(entries_[count_]);
  }
  std::size_t count() const { return count_; }
  std::size_t capacity() const { return entries_.size(); }

 private:
  std::vector<std::uint32_t> entries_;
  std::size_t count_ = 0;
};

}  // namespace game
