#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

// Splits a Windows command line into its arguments by the rules
// Windows programs use: the first argument (the program) runs to the next
// blank, or between quotes when it starts with one; the others are split at
// blanks and tabs outside quotes, where 2n backslashes before a quote give
// n backslashes and the quote opens or closes a quoted part, 2n+1 give n
// backslashes and a literal quote, two quotes inside a quoted part give one
// literal quote, and other backslashes stand for themselves.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

}  // namespace platform::posix
