#pragma once
// The system's id of the running process.
#include <cstdint>

namespace platform {

std::uint32_t CurrentProcessId();

}  // namespace platform
