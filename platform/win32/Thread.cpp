/*
 * Runs a function object on a new, detached thread, passing it through the single pointer
 * CreateThread allows.
 */
#include "platform/Thread.h"

#include <windows.h>

#include <memory>

namespace platform {
namespace {

DWORD WINAPI RunProcedure(void* parameter) {
  std::unique_ptr<std::function<void()>> procedure(static_cast<std::function<void()>*>(parameter));
  (*procedure)();
  return 0;
}

}  // namespace

ThreadStartResult StartThread(std::function<void()> procedure) {
  auto owned = std::make_unique<std::function<void()>>(std::move(procedure));
  const HANDLE thread = CreateThread(nullptr, 0, RunProcedure, owned.get(), 0, nullptr);
  if (!thread) return ThreadStartResult::Failure(ThreadStep::Create, GetLastError());
  // The new thread now owns the function and may already have deleted it; on failure `owned` still
  // frees it.
  owned.release();
  CloseHandle(thread);
  return ThreadStartResult::Success();
}

}  // namespace platform
