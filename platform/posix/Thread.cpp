#include "platform/Thread.h"

#include <pthread.h>

#include <cerrno>
#include <memory>

namespace platform {
namespace {

void* RunProcedure(void* parameter) {
  std::unique_ptr<std::function<void()>> procedure(static_cast<std::function<void()>*>(parameter));
  (*procedure)();
  return nullptr;
}

}  // namespace

bool StartThread(std::function<void()> procedure) {
  auto owned = std::make_unique<std::function<void()>>(std::move(procedure));
  pthread_t thread;
  const int failure = pthread_create(&thread, nullptr, RunProcedure, owned.get());
  if (failure != 0) {
    owned.reset();
    errno = failure;
    return false;
  }
  owned.release();
  pthread_detach(thread);
  return true;
}

}  // namespace platform
