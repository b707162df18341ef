/*
 * Sets a variable of the test process's own environment; without a value it is removed.
 */
#include "tests/platform/TestEnvironment.h"

#include <windows.h>

#include "platform/win32/WideChars.h"

void SetTestVariable(const std::u16string& name, const std::optional<std::u16string>& value) {
  using platform::win32::AsWide;
  SetEnvironmentVariableW(AsWide(name), value ? AsWide(*value) : nullptr);
}
