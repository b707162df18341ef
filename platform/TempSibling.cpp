/*
 * Builds the name from the path, a dot, 16 random hexadecimal digits and ".tmp".
 */
#include "platform/TempSibling.h"

#include <random>

namespace platform {

std::u16string TempSiblingPath(const std::u16string& path) {
  static constexpr char16_t kHexDigits[] = u"0123456789abcdef";
  std::random_device random;
  std::u16string name = path + u".";
  for (int i = 0; i < 4; ++i) {
    // Lowest digit first: 0x12AB adds "ba21".
    for (unsigned value = random(), d = 0; d < 4; ++d, value >>= 4) name += kHexDigits[value & 0xF];
  }
  return name + u".tmp";
}

}  // namespace platform
