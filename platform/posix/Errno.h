#pragma once
// The calling thread's errno as the code a StepResult carries: read at once
// after the call that failed.
#include <cerrno>

#include "platform/base/SystemError.h"

namespace platform::posix {

inline SystemErrorCode Errno() { return static_cast<SystemErrorCode>(errno); }

}  // namespace platform::posix
