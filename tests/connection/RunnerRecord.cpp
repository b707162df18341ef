#include "tests/connection/RunnerRecord.h"

namespace orvex {

// `ready` runs with mutex_ held, so it must read the fields directly: calling Lines() there would
// lock the same mutex twice.
template <typename Ready>
bool RunnerRecord::WaitUntil(Ready ready) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, kPatience, ready);
}

std::vector<std::string> RunnerRecord::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int RunnerRecord::Reads() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

int RunnerRecord::Ends() const {
  std::lock_guard lock(mutex_);
  return ends_;
}

std::size_t RunnerRecord::LinesAtEnd() const {
  std::lock_guard lock(mutex_);
  return linesAtEnd_;
}

int RunnerRecord::Releases() const {
  std::lock_guard lock(mutex_);
  return releases_;
}

bool RunnerRecord::WaitForLines(std::size_t count) const {
  return WaitUntil([&] { return lines_.size() >= count; });
}

bool RunnerRecord::WaitForLineContaining(std::string_view phrase) const {
  return WaitUntil([&] {
    for (const std::string& line : lines_)
      if (line.find(phrase) != line.npos) return true;
    return false;
  });
}

bool RunnerRecord::WaitForEnd() const {
  return WaitUntil([&] { return ends_ > 0; });
}

bool RunnerRecord::WaitForRelease() const {
  return WaitUntil([&] { return releases_ > 0; });
}

void RunnerRecord::ExitEventSetByTest() {
  std::lock_guard lock(mutex_);
  exitEventSet_ = true;
}

bool RunnerRecord::EndCameAfterExitEvent() const {
  std::lock_guard lock(mutex_);
  return endAfterExitEvent_;
}

void RunnerRecord::HoldLines() {
  std::lock_guard lock(mutex_);
  holding_ = true;
}

bool RunnerRecord::WaitForHeldLine() const {
  return WaitUntil([&] { return lineHeld_; });
}

void RunnerRecord::LetLinesGo() {
  std::lock_guard lock(mutex_);
  holding_ = false;
  changed_.notify_all();
}

void RunnerRecord::Read(std::span<const std::string_view> lines) {
  std::unique_lock lock(mutex_);
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  ++reads_;
  lineHeld_ = holding_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return !holding_; });
  lineHeld_ = false;
}

void RunnerRecord::End() {
  std::lock_guard lock(mutex_);
  ++ends_;
  linesAtEnd_ = lines_.size();
  // Copied at this moment, so an exit event announced after the end no longer counts.
  endAfterExitEvent_ = exitEventSet_;
  changed_.notify_all();
}

void RunnerRecord::Release() {
  std::lock_guard lock(mutex_);
  ++releases_;
  changed_.notify_all();
}

}  // namespace orvex
