// The order of keys that come in on freeglut's callbacks and on the window watch: sequences
// of what the watch sees, what freeglut reports and timer ticks, played into the game's
// input as the desktop host delivers them, and what the game is left with.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/desktop/key_order.h"

namespace rt::desktop {
namespace {

// As the desktop host hands a key to the game.
void Deliver(InputEvents& input, const KeyAction& action) {
  switch (action.kind) {
    case KeyActionKind::GameKey: input.KeyPressed(action.code); break;
    case KeyActionKind::PressWithoutCode: input.KeyPressedWithoutCode(); break;
    case KeyActionKind::Pause: input.pauseRequested = true; break;
    default: break;
  }
}

// What the watch makes of a key: a letter is freeglut's, Pause and Caps Lock its own.
WatchedKey Watched(const std::string& name) {
  if (name == "Pause") return {false, {KeyActionKind::Pause, {}}};
  if (name == "Caps") return {false, PressWithoutCode()};
  return {true, {}};
}

struct Outcome {
  bool paused;
  std::string queued;
  std::uint64_t presses;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << (o.paused ? "paused" : "running") << ", queued \"" << o.queued << "\", "
             << o.presses << " presses";
}

// EVENTS, separated by spaces: "w:K" the watch saw key K, "g:K" freeglut reported the
// letter K, "tick" a timer tick, "wait" as many ticks as an unmatched key is held.
Outcome Play(const std::string& events) {
  InputEvents input;
  KeyOrder order;
  std::istringstream in(events);
  for (std::string event; in >> event;) {
    if (event.rfind("w:", 0) == 0) {
      order.Seen(Watched(event.substr(2)));
    } else if (event.rfind("g:", 0) == 0) {
      for (const KeyAction& action : order.Reported(GameKey(event.substr(2)))) {
        Deliver(input, action);
      }
    } else {
      const int ticks = event == "wait" ? KeyOrder::kUnmatchedTicks : 1;
      for (int i = 0; i < ticks; ++i) {
        for (const KeyAction& action : order.Tick()) Deliver(input, action);
      }
    }
  }
  Outcome outcome{input.pauseRequested.load(), "", input.pressCount.load()};
  for (std::string key; !(key = input.keys.Pop()).empty();) outcome.queued += key;
  return outcome;
}

struct OrderCase {
  const char* name;
  const char* events;
  Outcome outcome;
};

TEST(KeyOrder, KeysActInTheOrderTheXServerGaveThem) {
  const OrderCase cases[] = {
      {"Pause then a key: the key only ends the pause", "w:Pause w:a g:a", {false, "", 0}},
      {"Pause acted on at a tick, then a key", "w:Pause tick w:a tick g:a", {false, "", 0}},
      {"a key then Pause in one batch: paused with the key queued", "w:a w:Pause g:a",
       {true, "a", 1}},
      {"a key then Pause, a tick before the key's callback", "w:a w:Pause tick g:a",
       {true, "a", 1}},
      {"a key then Pause, the callback before the watch saw them", "g:a w:a w:Pause tick",
       {true, "a", 1}},
      {"two keys then Pause: Pause waits for the second", "w:a w:b w:Pause g:a g:b",
       {true, "ab", 2}},
      {"two keys then Pause, a tick after the first", "w:a w:b w:Pause g:a tick g:b",
       {true, "ab", 2}},
      {"Pause, a key, Pause: the key ends the first pause only", "w:Pause w:a w:Pause g:a",
       {true, "", 0}},
      {"a key freeglut never reports counts in its place", "w:Caps w:Pause w:a tick g:a",
       {false, "", 1}},
      {"a key freeglut never reports, during a pause", "w:Pause w:Caps w:a g:a",
       {false, "", 0}},
      {"a key whose callback never comes holds Pause back a while", "w:a w:Pause wait",
       {false, "", 0}},
      {"a key whose callback never comes lets Pause go in the end", "w:a w:Pause wait tick",
       {true, "", 0}},
      {"no watch: freeglut's keys act at once", "g:a tick g:b wait tick g:c", {false, "abc", 3}},
      {"no watch for a while, then a key and Pause", "g:a wait tick w:b w:Pause g:b",
       {true, "ab", 2}},
  };
  for (const OrderCase& c : cases) EXPECT_EQ(Play(c.events), c.outcome) << c.name;
}

}  // namespace
}  // namespace rt::desktop
