/*
 * Writes bytes to the process's standard output and error, and closes both. The handle is looked
 * up on each write, so non-empty writes after closing fail.
 */
#include "platform/StandardOutput.h"

#include <windows.h>

namespace platform {
namespace {

bool WriteAll(DWORD standardHandle, std::string_view bytes) {
  const HANDLE output = GetStdHandle(standardHandle);
  while (!bytes.empty()) {
    DWORD written = 0;
    // A write may take only part of the bytes; one that takes none ends the loop, which would
    // otherwise spin.
    if (!WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

void CloseStandard(DWORD standardHandle) {
  const HANDLE handle = GetStdHandle(standardHandle);
  // Cleared before closing, so later lookups don't find a dead handle.
  SetStdHandle(standardHandle, nullptr);
  if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

}  // namespace

bool WriteStandardOutput(std::string_view bytes) { return WriteAll(STD_OUTPUT_HANDLE, bytes); }

bool WriteStandardError(std::string_view bytes) { return WriteAll(STD_ERROR_HANDLE, bytes); }

void CloseStandardOutputs() {
  CloseStandard(STD_OUTPUT_HANDLE);
  CloseStandard(STD_ERROR_HANDLE);
}

}  // namespace platform
