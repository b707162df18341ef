#pragma once
// The system's error codes (GetLastError on Windows, errno on Linux), as
// services report them in their results (StepResult.h). The system's own
// text for a code is a service of its own (platform/SystemErrorText.h).
#include <cstdint>

namespace platform {

using SystemErrorCode = std::uint32_t;

// "The system cannot find the file specified": ERROR_FILE_NOT_FOUND on
// Windows and ENOENT on Linux, which share the value 2.
inline constexpr SystemErrorCode kErrorFileNotFound = 2;

// A name that cannot be a file's: ERROR_INVALID_NAME on Windows, EINVAL on
// Linux.
extern const SystemErrorCode kErrorInvalidName;

}  // namespace platform
