#pragma once
// How a service of the system reports its outcome: nothing on success, else
// the step at which it stopped (each service names its steps in an enum of
// its own) and the system's error code for it. The code travels in the
// result, never in the thread's last error, so that nothing a caller does
// before reading it (a log line, an allocation, a wait) can change it.
#include <optional>

#include "platform/base/SystemError.h"

namespace platform {

template <typename Step>
struct [[nodiscard]] StepResult {
  // Empty when every step succeeded.
  std::optional<Step> failedStep;
  // The system's code for the failed step (GetLastError, an HRESULT or
  // errno); 0 when the step failed on what it found rather than in a call
  // to the system (a file too long, a folder where a file was expected).
  SystemErrorCode error = 0;

  bool Succeeded() const { return !failedStep; }

  static StepResult Success() { return {}; }
  static StepResult Failure(Step step, SystemErrorCode code) { return {step, code}; }
};

}  // namespace platform
