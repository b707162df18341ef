#pragma once
#include <string>
#include <string_view>

namespace platform::posix {

// A wide path as the program builds it ("folder\\name.ovpn") turned into the
// UTF-8 path the POSIX interfaces take: every backslash separates folders.
std::string NativePath(std::u16string_view path);

}  // namespace platform::posix
