#pragma once
// Any process of this machine, named by its id and held from then on, so
// that a test can wait for its end or end it, also when it is not a child
// of the test program.
#include <chrono>
#include <cstdint>
#include <memory>

class WatchedProcess {
 public:
  explicit WatchedProcess(std::uint32_t id);
  ~WatchedProcess();
  WatchedProcess(const WatchedProcess&) = delete;
  WatchedProcess& operator=(const WatchedProcess&) = delete;

  // False when the process was already gone (or could not be held).
  bool Held() const;
  // True once the process has ended, within `patience`.
  bool WaitForEnd(std::chrono::milliseconds patience);
  // Ends it at once, as the task manager or a crash would: it runs no
  // code of its own any more.
  void EndByForce();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};
