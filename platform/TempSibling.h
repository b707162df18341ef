#pragma once
#include <string>

namespace platform {

// A fresh name for a temporary file beside `path`, in the same folder, so
// that renaming it over `path` never crosses volumes. Random, so two
// writers of the same file do not pick the same name.
std::u16string TempSiblingPath(const std::u16string& path);

}  // namespace platform
