/*
 * Reads environment variables as UTF-8 and keeps an unset variable (nullopt) apart from one set to
 * an empty text.
 */
#include "platform/Environment.h"

#include <cstdlib>

#include "platform/CodePage.h"
#include "platform/posix/Utf8.h"

namespace platform {

const char16_t kPathListSeparator = u':';

std::optional<std::u16string> ReadEnvironmentVariable(const std::u16string& name) {
  const char* value = std::getenv(posix::WideToUtf8(name).c_str());
  if (value == nullptr) return std::nullopt;
  return Utf8ToWide(value);
}

}  // namespace platform
