#pragma once
#include <optional>
#include <string>

#include "platform/ScriptProcess.h"

namespace orvex::driverlauncher {

// What the search needs from the system: the two operations that touch
// files and processes.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Whether anything exists under `path` (relative to the current folder).
  virtual bool Exists(const std::u16string& path) = 0;
  // Starts the script at `path` with `commandLine`, without waiting for it.
  virtual platform::StartResult Start(const std::u16string& path, const std::u16string& commandLine) = 0;
};

// The PATH variable as the search reads it.
struct SearchPath {
  std::optional<std::u16string> value;  // nothing when PATH is not set
  char16_t separator;
};

// Looks for the script in the current folder, then in the folders of
// `searchPath` in order, and starts the first one found with `commandLine`.
// Gives true when a script was started.
bool StartScriptFromSearch(ScriptHost& host, const SearchPath& searchPath, const std::u16string& commandLine);

}  // namespace orvex::driverlauncher
