#include "platform/base/SystemError.h"

#include <windows.h>

namespace platform {

const SystemErrorCode kErrorInvalidName = ERROR_INVALID_NAME;

static_assert(kErrorFileNotFound == ERROR_FILE_NOT_FOUND);

}  // namespace platform
