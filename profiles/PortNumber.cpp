#include "profiles/PortNumber.h"

namespace orvex {

std::optional<std::int32_t> ParsePortNumber(std::string_view digits) {
  constexpr std::int32_t kHighest = 65535;
  if (digits.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
    // The largest value reached is 65535 * 10 + 9 = 655359.
    if (value > kHighest) return std::nullopt;  // stops before it could overflow
  }
  if (value < 1) return std::nullopt;
  return value;
}

}  // namespace orvex
