/*
 * Sets variables through the C library in UTF-8; an empty value still sets the variable, and only
 * nothing removes it.
 */
#include "tests/platform/TestEnvironment.h"

#include <cstdlib>

#include "platform/posix/Utf8.h"

void SetTestVariable(const std::u16string& name, const std::optional<std::u16string>& value) {
  using platform::posix::WideToUtf8;
  if (value) {
    setenv(WideToUtf8(name).c_str(), WideToUtf8(*value).c_str(), 1);
  } else {
    unsetenv(WideToUtf8(name).c_str());
  }
}
