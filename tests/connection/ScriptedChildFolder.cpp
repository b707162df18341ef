#include "tests/connection/ScriptedChildFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/support/ChildProcesses.h"
#include "text/Texts.h"

namespace orvex {

// The program lies where programs usually do on Windows, in a folder whose
// name has a blank: the command line and the child's working folder must
// carry it whole.
ScriptedChildFolder::ScriptedChildFolder()
    : program_(root_.Path() / "Program Files"), name_(root_.Path().filename().u16string()) {
  std::filesystem::create_directory(program_);
  std::filesystem::copy_file(ORVEX_SCRIPTED_CHILD, program_ / kExecutable);
}

ScriptedChildFolder::~ScriptedChildFolder() {
  EXPECT_TRUE(WaitUntilNoChildProcessIsLeft(kExecutable, std::chrono::seconds(60)))
      << "a child started from " << program_ << " is still there";
}

void ScriptedChildFolder::WriteScript(std::string_view script) const {
  std::ofstream out(program_ / (name_ + u".ovpn"), std::ios::binary | std::ios::trunc);
  out.write(script.data(), static_cast<std::streamsize>(script.size()));
}

void ScriptedChildFolder::RemoveExecutable() const { std::filesystem::remove(program_ / kExecutable); }

std::u16string ScriptedChildFolder::ExitEventName() const { return FormatText(TextId::ExitEventName, name_); }

std::u16string ScriptedChildFolder::CommandLine() const {
  return FormatText(TextId::OpenVpnCommandLine, Folder(), ExitEventName(), name_);
}

}  // namespace orvex
