// The key queue (a ring of 16 slots, one always left empty, so at most 15 keys wait) and
// the operations that read it.
#include "platform/core/runtime_private.h"

namespace rt {

bool KeyQueue::Push(const std::string& code) {
  std::lock_guard lock(mutex_);
  const int next = (tail_ + 1) % kSlots;
  if (next == head_) return false;  // 15 keys wait: this one is lost
  slots_[static_cast<std::size_t>(tail_)] = code;
  tail_ = next;
  return true;
}

std::string KeyQueue::Pop() {
  std::lock_guard lock(mutex_);
  if (head_ == tail_) return {};
  std::string code = std::move(slots_[static_cast<std::size_t>(head_)]);
  head_ = (head_ + 1) % kSlots;
  return code;
}

void KeyQueue::Clear() {
  std::lock_guard lock(mutex_);
  head_ = tail_ = 0;
}

int KeyQueue::Waiting() const {
  std::lock_guard lock(mutex_);
  return (tail_ - head_ + kSlots) % kSlots;
}

std::string Runtime::ReadKey() {
  std::string code;
  if (errors_.pending == 0) code = input_.keys.Pop();
  LineEventCheck();
  return code;
}

void Runtime::ClearKeyBuffers() {
  if (errors_.pending == 0) input_.keys.Clear();
  LineEventCheck();
}

}  // namespace rt
