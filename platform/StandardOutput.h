#pragma once
#include <string_view>

namespace platform {

// Writes `bytes` unchanged (no line-end translation, no buffering) to this
// process's standard output, in one write where the system allows. False
// when the output is closed or fails.
bool WriteStandardOutput(std::string_view bytes);

}  // namespace platform
