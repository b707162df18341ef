#pragma once
// What a runner delivered to its sink, as the test sees it. The record is
// shared by the test and the sink (a RecordingSink), so it outlives both.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "connection/RunnerSink.h"

namespace orvex {

// How long a test waits for something that comes within milliseconds when
// all is well; running out means the awaited thing never came.
inline constexpr std::chrono::seconds kPatience{60};
inline constexpr std::uint32_t kPatienceMs = 60000;

class RunnerRecord {
 public:
  std::vector<std::string> Lines() const;
  // How many hand-overs (the lines of one read each) brought them.
  int Reads() const;
  int Ends() const;
  // How many lines had arrived when the end arrived.
  std::size_t LinesAtEnd() const;
  int Releases() const;

  // Each waits (at most kPatience) and tells whether the awaited state came.
  bool WaitForLines(std::size_t count) const;
  bool WaitForLineContaining(std::string_view phrase) const;
  bool WaitForEnd() const;
  bool WaitForRelease() const;

  // The test is about to set the child's exit event; Ended tells whether
  // the end came after that.
  void ExitEventSetByTest();
  bool EndCameAfterExitEvent() const;

  // While held, the lines of a read being delivered stay in delivery (the
  // sink does not return) until LetLinesGo: the window thread is busy
  // elsewhere.
  void HoldLines();
  bool WaitForHeldLine() const;
  void LetLinesGo();

  // Called by the sink.
  void Read(std::span<const std::string_view> lines);
  void End();
  void Release();

 private:
  template <typename Ready>
  bool WaitUntil(Ready ready) const;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::string> lines_;
  int reads_ = 0;
  int ends_ = 0;
  std::size_t linesAtEnd_ = 0;
  int releases_ = 0;
  bool exitEventSet_ = false;
  bool endAfterExitEvent_ = false;
  bool holding_ = false;
  bool lineHeld_ = false;
};

// The window's side in these tests: a sink that records what arrives. Its
// destruction, when the runner that owns it is released, is recorded too.
class RecordingSink : public RunnerSink {
 public:
  explicit RecordingSink(std::shared_ptr<RunnerRecord> record) : record_(std::move(record)) {}
  ~RecordingSink() override { record_->Release(); }
  void OnLines(std::span<const std::string_view> lines) override { record_->Read(lines); }
  void OnEnded() override { record_->End(); }

 private:
  std::shared_ptr<RunnerRecord> record_;
};

}  // namespace orvex
