/*
 * Runs a procedure on a new detached POSIX thread, handing it over as a heap object that the
 * thread deletes after the call.
 */
#include "platform/Thread.h"

#include <pthread.h>

#include <memory>

namespace platform {
namespace {

void* RunProcedure(void* parameter) {
  std::unique_ptr<std::function<void()>> procedure(static_cast<std::function<void()>*>(parameter));
  (*procedure)();
  return nullptr;
}

}  // namespace

ThreadStartResult StartThread(std::function<void()> procedure) {
  auto owned = std::make_unique<std::function<void()>>(std::move(procedure));
  pthread_t thread;
  const int failure = pthread_create(&thread, nullptr, RunProcedure, owned.get());
  if (failure != 0) return ThreadStartResult::Failure(ThreadStep::Create, static_cast<SystemErrorCode>(failure));
  // Only after a successful start does the thread own the procedure; keeping it here would delete
  // it twice.
  owned.release();
  pthread_detach(thread);
  return ThreadStartResult::Success();
}

}  // namespace platform
