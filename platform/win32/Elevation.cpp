#include "platform/Elevation.h"

namespace platform {

// The manifest's requireAdministrator has the system elevate the program
// before its first instruction; a refused elevation never gets here.
bool EnsureElevated(const std::vector<std::u16string>&) { return true; }

}  // namespace platform
