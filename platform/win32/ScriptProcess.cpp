#include "platform/ScriptProcess.h"

#include <windows.h>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

namespace platform {

StartResult StartScript(const std::u16string& path, const std::u16string& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line it is given.
  std::u16string writableLine = commandLine;
  if (!CreateProcessW(win32::AsWide(path), win32::AsWide(writableLine.data()), nullptr, nullptr,
                      /*bInheritHandles=*/TRUE, /*dwCreationFlags=*/0, nullptr, nullptr, &startup, &process)) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? StartResult::NotFound : StartResult::Failed;
  }
  // The script runs on alone: nothing here waits for it.
  win32::UniqueHandle processHandle(process.hProcess);
  win32::UniqueHandle threadHandle(process.hThread);
  return StartResult::Started;
}

}  // namespace platform
