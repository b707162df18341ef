#include "platform/base/SystemError.h"

#include <cerrno>

namespace platform {

const SystemErrorCode kErrorInvalidName = EINVAL;

static_assert(kErrorFileNotFound == ENOENT);

}  // namespace platform
