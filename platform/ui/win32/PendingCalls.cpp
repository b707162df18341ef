#include "platform/ui/win32/PendingCalls.h"

namespace platform::win32 {

PendingCalls::Key PendingCalls::Enter(HWND window, const std::function<void()>& call) {
  const std::lock_guard lock(mutex_);
  // Key 0 is never given out, nor a key still pending after the counter
  // went round (only a 32-bit build can get there).
  do {
    ++last_;
  } while (last_ == 0 || entries_.contains(last_));
  entries_.emplace(last_, Entry{window, &call});
  return last_;
}

const std::function<void()>* PendingCalls::Take(HWND window, Key key) {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.window != window) return nullptr;
  const auto* call = found->second.call;
  entries_.erase(found);
  return call;
}

bool PendingCalls::Withdraw(Key key) {
  const std::lock_guard lock(mutex_);
  return entries_.erase(key) == 0;
}

PendingCalls& ProcessPendingCalls() {
  static PendingCalls calls;
  return calls;
}

}  // namespace platform::win32
