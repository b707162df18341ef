#include "platform/ChildProcess.h"

#include <windows.h>

#include "platform/win32/PipeNative.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

namespace platform {

struct ChildProcess::Native {
  win32::UniqueHandle process;
  win32::UniqueHandle thread;
};

ChildProcess::ChildProcess() = default;
ChildProcess::~ChildProcess() = default;

bool ChildProcess::Start(std::u16string& commandLine, const std::u16string& folder, const PipeEnd& output,
                         const PipeEnd& error) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = nullptr;
  startup.hStdOutput = output.IsOpen() ? output.native_->handle.Get() : nullptr;
  startup.hStdError = error.IsOpen() ? error.native_->handle.Get() : nullptr;
  // Allocated before the start: once the child runs, it must be owned here.
  auto owned = std::make_unique<Native>();
  PROCESS_INFORMATION started{};
  // No application name: the executable is the command line's first token.
  if (!CreateProcessW(nullptr, win32::AsWide(commandLine.data()), nullptr, nullptr, TRUE, 0, nullptr,
                      win32::AsWide(folder), &startup, &started))
    return false;
  owned->process = win32::UniqueHandle(started.hProcess);
  owned->thread = win32::UniqueHandle(started.hThread);
  native_ = std::move(owned);
  return true;
}

bool ChildProcess::IsStarted() const { return native_ != nullptr; }

bool ChildProcess::WaitForExit(std::uint32_t milliseconds) {
  return !native_ || WaitForSingleObject(native_->process.Get(), milliseconds) == WAIT_OBJECT_0;
}

void ChildProcess::Close() { native_.reset(); }

}  // namespace platform
