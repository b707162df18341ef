#pragma once
// The program folder of a connection window test: the scripted child as
// the OpenVPN executable, and the connection's files. The configuration is
// a Customized one for 10.0.0.1, so the window never rebuilds it, and the
// rest of it is the script the child plays (tests/standins/scripted-child).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "tests/connection/ConnectionWindowDriver.h"
#include "tests/connection/ScriptedChildFolder.h"

namespace orvex {

inline constexpr std::u16string_view kServer = u"10.0.0.1";
inline constexpr std::u16string_view kUser = u"alice";
inline constexpr std::u16string_view kPassword = u"Pw.s3cret-42";

class WindowTestFolder {
 public:
  // Writes the configuration with `script` and the credentials.
  void WriteConnection(std::string_view script) const;
  // Writes `bytes` to the file `name` of the folder.
  void WriteFile(const std::u16string& name, std::string_view bytes) const;
  bool HasFile(const std::u16string& name) const;
  void RemoveExecutable() const { child_.RemoveExecutable(); }

  const std::u16string& Name() const { return child_.Name(); }
  std::u16string Folder() const { return child_.Folder(); }
  // Opens the connection window on this folder.
  std::unique_ptr<ConnectionWindowDriver> Open() const {
    return std::make_unique<ConnectionWindowDriver>(Name(), Folder());
  }

 private:
  ScriptedChildFolder child_;
};

}  // namespace orvex
