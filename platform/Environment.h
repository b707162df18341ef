#pragma once
// The process environment.
#include <optional>
#include <string>

namespace platform {

// The value of the environment variable `name`, or nothing when it is not
// set. A variable set to the empty text gives an empty value, not nothing.
std::optional<std::u16string> ReadEnvironmentVariable(const std::u16string& name);

// What separates the folders in a search path such as PATH: ';' on Windows,
// ':' on Linux.
extern const char16_t kPathListSeparator;

}  // namespace platform
