#pragma once
#include <string_view>

namespace platform {

// Writes `bytes` unchanged (no line-end translation, no buffering) to this
// process's standard output, in one write where the system allows. False
// when the output is closed or fails.
bool WriteStandardOutput(std::string_view bytes);

// The same for standard error.
bool WriteStandardError(std::string_view bytes);

// Closes this process's standard output and standard error: whoever reads
// them sees their end while the process goes on.
void CloseStandardOutputs();

}  // namespace platform
