#include "tests/support/SystemCodes.h"

#include <cerrno>

namespace system_codes {

const platform::SystemErrorCode kPathNotFound = ENOENT;
const platform::SystemErrorCode kFolderDeletedAsFile = EISDIR;
const platform::SystemErrorCode kInvalidHandle = EBADF;
// The child's chdir before the exec finds nothing under the name.
const platform::SystemErrorCode kMissingWorkingFolder = ENOENT;

}  // namespace system_codes
