// The small modal panel drawn over the game window in place of a message box: the game
// thread asks and blocks, the window thread draws the panel and answers from the keys.
// Once the window is gone every question is answered "No" at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rt::desktop {

struct PanelContent {
  std::string caption;
  std::vector<std::string> lines;
  std::string keysHint;  // the answers, e.g. "Y = Yes   N = No"
};

class ModalPanel {
 public:
  // Game thread: shows `content` and blocks until the window thread answers.
  bool Ask(PanelContent content) {
    std::unique_lock lock(mutex_);
    if (windowGone_) return false;
    content_ = std::move(content);
    answer_.reset();
    active_ = true;
    ++version_;
    changed_.wait(lock, [this] { return answer_.has_value() || windowGone_; });
    const bool yes = answer_.value_or(false);
    active_ = false;
    ++version_;
    return yes;
  }

  // Window thread: answers the question shown (nothing happens when none is).
  void Answer(bool yes) {
    std::lock_guard lock(mutex_);
    if (!active_ || answer_.has_value()) return;
    answer_ = yes;
    ++version_;
    changed_.notify_all();
  }
  // The window was closed: the open question and all later ones get "No".
  void WindowGone() {
    std::lock_guard lock(mutex_);
    windowGone_ = true;
    changed_.notify_all();
  }

  // Window thread: the panel to draw, if one waits for its answer.
  std::optional<PanelContent> Showing() const {
    std::lock_guard lock(mutex_);
    if (!active_ || answer_.has_value()) return std::nullopt;
    return content_;
  }
  bool Active() const { return Showing().has_value(); }
  // Counts every change of what should be drawn, so the window knows when to redraw.
  std::uint64_t Version() const {
    std::lock_guard lock(mutex_);
    return version_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  PanelContent content_;
  std::optional<bool> answer_;
  bool active_ = false;
  bool windowGone_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace rt::desktop
