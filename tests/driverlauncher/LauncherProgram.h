#pragma once
#include <filesystem>

// The driverlauncher program of this build.
std::filesystem::path LauncherProgram();
