#pragma once
// Administrator rights for a program that needs them for all it does.
#include <string>
#include <vector>

namespace platform {

// Gives true when this process runs with administrator rights. Otherwise
// hands the run over to an elevated copy of the program, if the system
// offers a way, and gives false: the caller then does nothing itself.
//
// Windows: the program's manifest requires administrator rights, so the
// system elevates it before it starts (or does not start it at all); this
// always gives true.
// Linux: administrator means root. Another user's run starts the program
// again through pkexec with the same `arguments` (those after the program's
// name) in the same current folder, and waits for that run to end; without
// pkexec nothing runs.
bool EnsureElevated(const std::vector<std::u16string>& arguments);

}  // namespace platform
