#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvex {

// The port that a text of decimal digits names (leading zeros allowed), when
// it lies in 1..65535; nothing for any other text, including digit strings
// too long for a 32-bit number.
std::optional<std::int32_t> ParsePortNumber(std::string_view digits);

}  // namespace orvex
