#include "tests/connection/ScriptedChildFolder.h"

#include <filesystem>

#include "text/Texts.h"

namespace {

constexpr const char* kExecutable = "openorvex.exe";

}  // namespace

ScriptedChildFolder::ScriptedChildFolder() : name_(folder_.Path().filename().u16string()) {
  std::filesystem::copy_file(ORVEX_SCRIPTED_CHILD, folder_.Path() / kExecutable);
}

void ScriptedChildFolder::WriteScript(std::string_view script) const {
  folder_.Write(std::filesystem::path(name_ + u".ovpn").string(), script);
}

void ScriptedChildFolder::RemoveExecutable() const { std::filesystem::remove(folder_.Path() / kExecutable); }

std::u16string ScriptedChildFolder::ExitEventName() const { return FormatText(TextId::ExitEventName, name_); }

std::u16string ScriptedChildFolder::CommandLine() const {
  return FormatText(TextId::OpenVpnCommandLine, Folder(), ExitEventName(), name_);
}
