#pragma once
#include <functional>

namespace platform {

// Runs `procedure` on a new thread of normal priority and default stack
// size; nobody waits for the thread. False, with the system error code as
// last error, when no thread could be made: `procedure` is then destroyed
// without having run.
bool StartThread(std::function<void()> procedure);

}  // namespace platform
