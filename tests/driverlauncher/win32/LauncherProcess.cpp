#include "tests/driverlauncher/LauncherProcess.h"

#include <windows.h>

#include <fstream>

#include "platform/CodePage.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"
#include "tests/driverlauncher/LauncherProgram.h"

namespace orvex {

using platform::win32::AsWide;
using platform::win32::UniqueHandle;

bool LauncherRunsUnattended() { return true; }  // wine ignores requireAdministrator

std::optional<int> RunLauncher(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                               std::chrono::milliseconds limit, const std::filesystem::path& launcher) {
  const std::u16string program = launcher.u16string();
  std::u16string line = u"\"" + program + u"\"";
  // The quotes keep a blank inside one argument: "a b" arrives as one word. Nothing is escaped, so
  // an argument must hold no quote and not end in a backslash.
  for (const std::string& argument : arguments) line += u" \"" + platform::Utf8ToWide(argument) + u"\"";
  const std::u16string currentFolder = folder.u16string();

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, so it gets the string's own modifiable buffer.
  if (!CreateProcessW(AsWide(program), AsWide(line.data()), nullptr, nullptr, FALSE, 0, nullptr, AsWide(currentFolder),
                      &startup, &info))
    return std::nullopt;
  // Owning both handles at once closes them on each return below.
  UniqueHandle process(info.hProcess);
  UniqueHandle thread(info.hThread);
  if (WaitForSingleObject(process.Get(), static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
    TerminateProcess(process.Get(), 1);
    return std::nullopt;
  }
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process.Get(), &exitCode)) return std::nullopt;
  return static_cast<int>(exitCode);
}

void WriteDriverScript(const std::filesystem::path& folder) {
  std::ofstream(folder / "driver.bat", std::ios::binary) << "@echo off\r\n"
                                                            "echo [%1][%2]> args.tmp\r\n"
                                                            "move args.tmp args.txt > nul\r\n"
                                                            ":wait\r\n"
                                                            "if not exist release goto wait\r\n"
                                                            // Leave the folder first: Windows cannot
                                                            // remove a process's current folder.
                                                            "cd ..\r\n"
                                                            "echo done> \"%~dp0done.txt\"\r\n";
}

// The record lies beside the script, so a run started from another folder would show up there too.
void WriteRecordingScript(const std::filesystem::path& folder) {
  // Leaves the folder first, as WriteDriverScript's script does.
  std::ofstream(folder / "driver.bat", std::ios::binary) << "@echo off\r\ncd ..\r\necho [%1]>> \"%~dp0runs.txt\"\r\n";
}

}  // namespace orvex
