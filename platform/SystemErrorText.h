#pragma once
// The system's own text for an error code that a service reported.
#include <string>

#include "platform/base/SystemError.h"

namespace platform {

// The system's message text for `code` in the user's default language, as
// the system gives it (Windows ends its texts with CR LF); empty when the
// system has none.
std::u16string SystemErrorText(SystemErrorCode code);

}  // namespace platform
