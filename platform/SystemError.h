#pragma once
// The system's error codes (GetLastError on Windows, errno on Linux), as
// services report them in their results (StepResult.h), and the system's
// own text for a code.
#include <cstdint>
#include <string>

namespace platform {

using SystemErrorCode = std::uint32_t;

// "The system cannot find the file specified": ERROR_FILE_NOT_FOUND on
// Windows and ENOENT on Linux, which share the value 2.
inline constexpr SystemErrorCode kErrorFileNotFound = 2;

// A name that cannot be a file's: ERROR_INVALID_NAME on Windows, EINVAL on
// Linux.
extern const SystemErrorCode kErrorInvalidName;

// The system's message text for `code` in the user's default language, as
// the system gives it (Windows ends its texts with CR LF); empty when the
// system has none.
std::u16string SystemErrorText(SystemErrorCode code);

}  // namespace platform
