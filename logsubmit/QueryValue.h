#pragma once
// A value placed in the query of the log upload's request path: it must
// reach the server as one value, whatever the user typed.
#include <string>
#include <string_view>

namespace orvex {

// ASCII letters, digits and "_.-@:" stay as they are; every other character
// becomes its UTF-8 bytes, each as "%" and two upper-case hexadecimal
// digits. A lone surrogate counts as U+FFFD. The result holds no blank,
// "&", "=", "#", "%" of its own, so it can neither end the value nor add
// a parameter.
std::u16string PercentEncodeQueryValue(std::u16string_view value);

}  // namespace orvex
