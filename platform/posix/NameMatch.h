#pragma once
// A name against a file finder's pattern: '*' any run of characters, '?'
// one character, every other character itself without regard to case
// (ASCII and Latin-1 letters), as Windows matches names.
#include <string_view>

namespace platform::posix {

bool NameMatches(std::u16string_view pattern, std::u16string_view name);

}  // namespace platform::posix
