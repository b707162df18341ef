#pragma once
#include <string>

namespace platform {

// The folder that holds the running program's own executable file, without
// a trailing separator. The program's texts join it to file names with a
// backslash; the file functions of this layer accept that on both builds.
std::u16string ProgramFolder();

// The running program's name: its executable's file name without the
// extension ("OrvexGUI").
std::u16string ProgramName();

}  // namespace platform
