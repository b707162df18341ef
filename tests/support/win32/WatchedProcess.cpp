/*
 * Watches a process by an open handle, which keeps its id from being reused until the handle
 * closes.
 */
#include "tests/support/WatchedProcess.h"

#include <windows.h>

#include "platform/win32/UniqueHandle.h"

struct WatchedProcess::Native {
  platform::win32::UniqueHandle process;
};

WatchedProcess::WatchedProcess(std::uint32_t id)
    : native_(std::make_unique<Native>(
          platform::win32::UniqueHandle(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id)))) {}

WatchedProcess::~WatchedProcess() = default;

bool WatchedProcess::Held() const { return static_cast<bool>(native_->process); }

bool WatchedProcess::WaitForEnd(std::chrono::milliseconds patience) {
  // A timeout or a failed wait counts as false.
  return Held() && WaitForSingleObject(native_->process.Get(), static_cast<DWORD>(patience.count())) == WAIT_OBJECT_0;
}

void WatchedProcess::EndByForce() {
  // Termination is only begun here; WaitForEnd tells when it is done.
  if (Held()) TerminateProcess(native_->process.Get(), 1);
}
