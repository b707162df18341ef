// driverlauncher: runs driver.bat with administrator rights, passing on the
// program's first argument.
#include "driverlauncher/DriverLauncher.h"
#include "platform/ConsoleMain.h"
#include "platform/Elevation.h"
#include "platform/Environment.h"
#include "platform/Files.h"

namespace {

class SystemScriptHost : public orvex::driverlauncher::ScriptHost {
 public:
  bool Exists(const std::u16string& path) override { return platform::PathExists(path); }
  platform::StartResult Start(const std::u16string& path, const std::u16string& commandLine) override {
    return platform::StartScript(path, commandLine);
  }
};

}  // namespace

int ConsoleMain(const std::vector<std::u16string>& arguments) {
  if (!platform::EnsureElevated(arguments)) return 0;
  SystemScriptHost host;
  const orvex::driverlauncher::SearchPath searchPath{platform::ReadEnvironmentVariable(u"PATH"),
                                                     platform::kPathListSeparator};
  return orvex::driverlauncher::RunDriverLauncher(arguments, searchPath, host);
}
