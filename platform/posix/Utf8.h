#pragma once
#include <string>
#include <string_view>

namespace platform::posix {

// UTF-16 to UTF-8, for handing wide paths and texts to the POSIX interfaces.
// A lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::u16string_view text);

}  // namespace platform::posix
