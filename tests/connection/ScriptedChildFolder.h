#pragma once
// A program folder for one test: the scripted child in it as the OpenVPN
// executable, a connection name of its own (so its exit event is its own),
// and the strings the connection window builds from them. The folder's
// name holds a blank, as "Program Files" does.
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace orvex {

class ScriptedChildFolder {
 public:
  // The file name the child has in the folder, as OpenVPN's has.
  static constexpr const char* kExecutable = "openorvex.exe";

  ScriptedChildFolder();
  // The test fails if a child it started still runs when its folder goes:
  // on Windows such a child would outlive the test program.
  ~ScriptedChildFolder();
  ScriptedChildFolder(const ScriptedChildFolder&) = delete;
  ScriptedChildFolder& operator=(const ScriptedChildFolder&) = delete;

  // Writes `script` (see tests/standins/scripted-child/ChildScript.h) as the
  // connection's configuration, which the child plays.
  void WriteScript(std::string_view script) const;
  void RemoveExecutable() const;

  std::u16string Folder() const { return program_.u16string(); }
  const std::u16string& Name() const { return name_; }
  // Texts 210 and 211 filled as the connection window fills them.
  std::u16string ExitEventName() const;
  std::u16string CommandLine() const;

 private:
  TempFolder root_;
  std::filesystem::path program_;
  std::u16string name_;
};

}  // namespace orvex
