#pragma once
// A one-way signal from one thread to the waits of another: once Cancel
// has been called, every wait that watches the signal ends at once, and
// every later one does not start. An eventfd on Linux, a manual-reset
// event on Windows, so that a wait on a socket can watch it beside the
// socket.
#include <cstdint>

namespace platform {

class CancelSignal {
 public:
  // Throws std::system_error when the system gives no object for it.
  CancelSignal();
  ~CancelSignal();
  CancelSignal(const CancelSignal&) = delete;
  CancelSignal& operator=(const CancelSignal&) = delete;

  // Safe from any thread, any number of times.
  void Cancel();
  [[nodiscard]] bool Cancelled() const;

  // What a wait watches: the eventfd on Linux, the event's HANDLE on
  // Windows. Readable (signalled) once cancelled.
  std::intptr_t Native() const { return native_; }

 private:
  std::intptr_t native_;
};

}  // namespace platform
