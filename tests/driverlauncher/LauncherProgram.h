#pragma once
#include <filesystem>

namespace orvex {

// The driverlauncher program of this build.
std::filesystem::path LauncherProgram();

}  // namespace orvex
