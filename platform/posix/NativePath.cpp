/*
 * Turns wide paths into UTF-8 ones with forward slashes; swapping single bytes after the
 * conversion works because UTF-8 never uses the backslash byte inside a longer character.
 */
#include "platform/posix/NativePath.h"

#include <algorithm>

#include "platform/posix/Utf8.h"

namespace platform::posix {

std::string NativePath(std::u16string_view path) {
  std::string native = WideToUtf8(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

}  // namespace platform::posix
