#pragma once
// The system's codes for the failures the tests bring about, as this build's
// system gives them (Windows: GetLastError; Linux: errno).
#include "platform/base/SystemError.h"

namespace system_codes {

// A path whose folder is missing (ERROR_PATH_NOT_FOUND, ENOENT).
extern const platform::SystemErrorCode kPathNotFound;
// A folder under a name that is deleted as a file (ERROR_ACCESS_DENIED,
// EISDIR).
extern const platform::SystemErrorCode kFolderDeletedAsFile;
// A handle or descriptor that is not open (ERROR_INVALID_HANDLE, EBADF).
extern const platform::SystemErrorCode kInvalidHandle;
// A child's working folder that does not exist (ERROR_DIRECTORY, ENOENT).
extern const platform::SystemErrorCode kMissingWorkingFolder;

}  // namespace system_codes
