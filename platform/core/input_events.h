// What the host delivers to the game thread: key codes for the key queue, a count of key
// presses (keys without a code included) for SleepUntilKey, and the stop and pause requests.
// The host's threads write, the game thread reads; every member is thread-safe.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace rt {

// The key queue: 16 slots, at most 15 keys waiting; a key arriving while 15 wait is lost.
class KeyQueue {
 public:
  static constexpr int kSlots = 16;
  static constexpr int kMaxWaiting = kSlots - 1;

  bool Push(const std::string& code);  // false when the key was lost
  std::string Pop();                   // "" when none waits
  void Clear();
  int Waiting() const;

 private:
  mutable std::mutex mutex_;
  std::array<std::string, kSlots> slots_;
  int head_ = 0;
  int tail_ = 0;
};

struct InputEvents {
  KeyQueue keys;
  // Every key press counts here, Shift, Ctrl and Alt alone included, queued or not, except
  // the keys pressed during a pause.
  std::atomic<std::uint64_t> pressCount{0};
  std::atomic<bool> stopRequested{false};
  std::atomic<bool> pauseRequested{false};

  // Keys pressed during a pause (requested or under way) belong to it: none is counted, so
  // none can also end a SleepUntilKey or the end prompt that was waiting when it began.

  // A key as the game sees it: counted and queued (the host calls this). While the game
  // is paused it only ends the pause and is discarded. It is queued before it counts: a
  // wait that ends on the count and then clears the queue (the catch screen) clears this
  // key too, as the count's release pairs with the waiter's acquire.
  void KeyPressed(const std::string& code) {
    if (pauseRequested.exchange(false)) return;
    keys.Push(code);
    pressCount.fetch_add(1, std::memory_order_release);
  }
  // A key the game gets no code for (Shift, Ctrl or Alt alone, ø, Caps Lock): ends
  // SleepUntilKey, queues nothing. It does not end a pause, and counts nothing during one.
  void KeyPressedWithoutCode() {
    if (pauseRequested.load()) return;
    pressCount.fetch_add(1, std::memory_order_release);
  }
};

// Key codes of the extended keys: byte 0 followed by the scan code.
inline std::string ExtendedKey(unsigned char scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}
inline const std::string kKeyUp = ExtendedKey(72);
inline const std::string kKeyLeft = ExtendedKey(75);
inline const std::string kKeyRight = ExtendedKey(77);
inline const std::string kKeyDown = ExtendedKey(80);
inline const std::string kKeyEnter = "\r";
inline const std::string kKeyEsc = "\x1b";
inline const std::string kKeyBackspace = "\b";
inline const std::string kKeyTab = "\t";

}  // namespace rt
