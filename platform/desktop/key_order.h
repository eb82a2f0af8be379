// Key presses come in on two X connections: freeglut's callbacks bring most keys, the
// window watch sees every press, Pause, Break and the keys freeglut never reports among
// them. The watch's order is the X server's: a key only the watch brings waits behind the
// freeglut keys pressed before it, so that every key acts in the order it was pressed.
// A pure class, tested as a table of sequences.
#pragma once

#include <deque>
#include <vector>

#include "platform/desktop/key_mapping.h"

namespace rt::desktop {

// A key press as the watch saw it.
struct WatchedKey {
  bool freeglutReports = false;  // then freeglut's callback brings the key and its meaning
  KeyAction action;              // the meaning of a key freeglut does not report
  bool operator==(const WatchedKey&) const = default;
};

class KeyOrder {
 public:
  // A freeglut key whose callback never comes (the watch read the key differently) holds
  // the keys after it back for this many ticks at most; a callback that came before the
  // watch saw its key waits as long for it.
  static constexpr int kUnmatchedTicks = 8;

  // The watch saw a key press; call in the X server's order.
  void Seen(const WatchedKey& key) {
    if (key.freeglutReports && !reportedEarly_.empty()) {
      reportedEarly_.pop_front();  // that callback has acted already
      return;
    }
    seen_.push_back({key, 0});
  }

  // freeglut reported a key: the keys to act on now, in order. The first freeglut key the
  // watch saw is this one; what the watch alone saw before it goes first, what it saw
  // after it, up to the next freeglut key, right after it.
  std::vector<KeyAction> Reported(const KeyAction& key) {
    std::vector<KeyAction> now;
    ReleaseWatchOnly(now);
    if (seen_.empty()) {
      reportedEarly_.push_back(0);  // the watch has not seen it, or there is no watch
    } else {
      seen_.pop_front();
    }
    now.push_back(key);
    ReleaseWatchOnly(now);
    return now;
  }

  // A timer tick: the keys the watch alone saw that no freeglut key holds back any more.
  std::vector<KeyAction> Tick() {
    for (Held& held : seen_) {
      if (held.key.freeglutReports) ++held.ticks;
    }
    for (int& ticks : reportedEarly_) ++ticks;
    while (!reportedEarly_.empty() && reportedEarly_.front() > kUnmatchedTicks) {
      reportedEarly_.pop_front();
    }
    std::vector<KeyAction> now;
    ReleaseWatchOnly(now);
    while (!seen_.empty() && seen_.front().ticks > kUnmatchedTicks) {
      seen_.pop_front();
      ReleaseWatchOnly(now);
    }
    return now;
  }

 private:
  struct Held {
    WatchedKey key;
    int ticks;  // ticks spent waiting for freeglut's callback
  };

  void ReleaseWatchOnly(std::vector<KeyAction>& now) {
    while (!seen_.empty() && !seen_.front().key.freeglutReports) {
      now.push_back(seen_.front().key.action);
      seen_.pop_front();
    }
  }

  std::deque<Held> seen_;          // from the first freeglut key still waiting on
  std::deque<int> reportedEarly_;  // the ticks of callbacks still to be seen by the watch
};

}  // namespace rt::desktop
