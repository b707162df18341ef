#include "tests/support/SystemCodes.h"

#include <windows.h>

namespace system_codes {

const platform::SystemErrorCode kPathNotFound = ERROR_PATH_NOT_FOUND;
const platform::SystemErrorCode kFolderDeletedAsFile = ERROR_ACCESS_DENIED;
const platform::SystemErrorCode kInvalidHandle = ERROR_INVALID_HANDLE;
// CreateProcessW names the current folder it cannot enter "invalid".
const platform::SystemErrorCode kMissingWorkingFolder = ERROR_DIRECTORY;

}  // namespace system_codes
