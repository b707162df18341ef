#include "tests/support/ChildProcesses.h"

#include <windows.h>
#include <tlhelp32.h>

#include <stdexcept>

#include "platform/win32/UniqueHandle.h"

std::size_t ChildProcessesLeft() {
  const platform::win32::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) throw std::runtime_error("no snapshot of the processes");
  const DWORD self = GetCurrentProcessId();
  std::size_t children = 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry))
    if (entry.th32ParentProcessID == self) ++children;
  return children;
}
