#include "platform/Pipe.h"

#include <windows.h>

#include <utility>

#include "platform/win32/PipeNative.h"

namespace platform {

PipeEnd::PipeEnd() = default;
PipeEnd::~PipeEnd() = default;
PipeEnd::PipeEnd(PipeEnd&&) noexcept = default;
PipeEnd& PipeEnd::operator=(PipeEnd&&) noexcept = default;

bool PipeEnd::IsOpen() const { return native_ && native_->handle; }

void PipeEnd::Close() { native_.reset(); }

// Waits until data arrives. It returns 0 for a closed end, a failed read, or once the last write
// handle is gone, so a write end left open anywhere keeps the reader waiting.
std::size_t PipeEnd::Read(char* buffer, std::size_t capacity) {
  DWORD got = 0;
  if (!IsOpen() || !ReadFile(native_->handle.Get(), buffer, static_cast<DWORD>(capacity), &got, nullptr)) return 0;
  return got;
}

std::size_t PipeEnd::Available() const {
  DWORD available = 0;
  if (!IsOpen() || !PeekNamedPipe(native_->handle.Get(), nullptr, 0, nullptr, &available, nullptr)) return 0;
  return available;
}

PipeResult CreateOutputPipe(PipeEnd& readEnd, PipeEnd& writeEnd) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readHandle = nullptr, writeHandle = nullptr;
  if (!CreatePipe(&readHandle, &writeHandle, &inheritable, 0))
    return PipeResult::Failure(PipeStep::Create, GetLastError());
  // Both owned before anything can run out of memory.
  win32::UniqueHandle readOwner(readHandle), writeOwner(writeHandle);
  auto reading = std::make_unique<PipeEnd::Native>(std::move(readOwner));
  auto writing = std::make_unique<PipeEnd::Native>(std::move(writeOwner));
  // CreatePipe made both handles inheritable; this takes it back for the read end.
  if (!SetHandleInformation(readHandle, HANDLE_FLAG_INHERIT, 0))
    return PipeResult::Failure(PipeStep::Create, GetLastError());
  readEnd.native_ = std::move(reading);
  writeEnd.native_ = std::move(writing);
  return PipeResult::Success();
}

PipeResult DuplicatePipeEnd(const PipeEnd& end, PipeEnd& duplicate) {
  if (!end.IsOpen()) return PipeResult::Failure(PipeStep::Duplicate, ERROR_INVALID_HANDLE);
  HANDLE copy = nullptr;
  const HANDLE self = GetCurrentProcess();
  // TRUE makes the copy inheritable as well. The access argument of 0 is ignored because of
  // DUPLICATE_SAME_ACCESS.
  if (!DuplicateHandle(self, end.native_->handle.Get(), self, &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return PipeResult::Failure(PipeStep::Duplicate, GetLastError());
  duplicate.native_ = std::make_unique<PipeEnd::Native>(win32::UniqueHandle(copy));
  return PipeResult::Success();
}

}  // namespace platform
