#include "platform/SystemErrorText.h"

#include <cstring>

#include "platform/CodePage.h"

namespace platform {

std::u16string SystemErrorText(SystemErrorCode code) {
  char buffer[256];
  // The GNU strerror_r gives either its own static text or `buffer`.
  const char* text = strerror_r(static_cast<int>(code), buffer, sizeof buffer);
  return Utf8ToWide(text);
}

}  // namespace platform
