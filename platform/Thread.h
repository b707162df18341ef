#pragma once
#include <functional>

#include "platform/base/StepResult.h"

namespace platform {

// The step at which starting a thread stopped.
enum class ThreadStep {
  Create,  // the system made no thread
};

using ThreadStartResult = StepResult<ThreadStep>;

// Runs `procedure` on a new thread of normal priority and default stack
// size; nobody waits for the thread. On failure `procedure` is destroyed
// without having run.
ThreadStartResult StartThread(std::function<void()> procedure);

}  // namespace platform
