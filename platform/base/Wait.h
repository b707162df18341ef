#pragma once
#include <cstdint>

namespace platform {

// A time-out in milliseconds that never runs out (INFINITE on Windows).
inline constexpr std::uint32_t kWaitForever = 0xFFFFFFFF;

}  // namespace platform
