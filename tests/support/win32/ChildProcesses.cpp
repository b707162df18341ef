/*
 * Lists the file names of the processes whose parent is this one, by walking a system snapshot and
 * comparing parent ids.
 */
#include "tests/support/ChildProcesses.h"

#include <windows.h>
#include <tlhelp32.h>

#include <stdexcept>

#include "platform/CodePage.h"
#include "platform/win32/UniqueHandle.h"

std::vector<std::string> ChildProcessesLeft() {
  const platform::win32::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) throw std::runtime_error("no snapshot of the processes");
  const DWORD self = GetCurrentProcessId();
  std::vector<std::string> children;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is filled in first.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    if (entry.th32ParentProcessID != self) continue;
    // Only the file name: the system gives a path on some versions.
    const std::u16string path(reinterpret_cast<const char16_t*>(entry.szExeFile));
    const std::size_t slash = path.find_last_of(u"\\/");
    // A bare name has no slash and is taken whole.
    children.push_back(platform::WideToNarrow(slash == std::u16string::npos ? path : path.substr(slash + 1)));
  }
  return children;
}
