#include "connection/LogBox.h"

#include <algorithm>
#include <chrono>

namespace orvex {

void LogBox::Reset(std::u16string_view text) {
  pending_.clear();
  StopTimer();
  control_.SelectAll();
  control_.ScrollCaretIntoView();
  control_.ReplaceSelection(text);
}

void LogBox::Append(std::u16string_view text) {
  if (pending_.empty()) {
    WriteAtEnd(text);
    return;
  }
  pending_ += text;
  Flush();
}

// Only the first pending line sets the timer, so later lines do not postpone it. After a 30 ms
// write it waits max(50, 4 * 30) = 120 ms.
void LogBox::AppendLater(std::u16string_view text) {
  pending_ += text;
  // A timer that cannot be set (the system is out of timers) would leave
  // the lines pending until the next flush; they go to the control now.
  if (!timerSet_) timerSet_ = owner_.Self().SetTimer(kTimerId, std::max(kBatchIntervalMs, kWriteShare * lastWriteMs_));
  if (!timerSet_) Flush();
}

void LogBox::Flush() {
  StopTimer();
  if (pending_.empty()) return;
  WriteAtEnd(pending_);
  pending_.clear();
}

std::u16string LogBox::Text() {
  Flush();
  return control_.Text();
}

bool LogBox::OnTimer(platform::ui::TimerId id) {
  if (id != kTimerId) return false;
  Flush();
  return true;
}

void LogBox::WriteAtEnd(std::u16string_view text) {
  const auto start = std::chrono::steady_clock::now();
  control_.SelectEnd();
  control_.ScrollCaretIntoView();
  control_.ReplaceSelection(text);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // The cap keeps the narrowing cast, and the later multiplication by kWriteShare, within 32 bits.
  lastWriteMs_ = static_cast<std::uint32_t>(std::min<std::chrono::milliseconds::rep>(took.count(), kLongestWriteMs));
}

void LogBox::StopTimer() {
  if (!timerSet_) return;
  owner_.Self().KillTimer(kTimerId);
  timerSet_ = false;
}

}  // namespace orvex
