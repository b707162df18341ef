/*
 * Runs a program with its standard output sent into a pipe and returns the text it wrote with its
 * exit code. Input and error stay those of this process. The pipe is drained before the wait,
 * since a child facing a full pipe would never end.
 */
#include <windows.h>

#include "platform/win32/UniqueHandle.h"
#include "tests/support/ChildProgram.h"

ChildRun RunChildProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readHandle = nullptr;
  HANDLE writeHandle = nullptr;
  if (!CreatePipe(&readHandle, &writeHandle, &inherit, 0)) return {};
  platform::win32::UniqueHandle readEnd(readHandle);
  platform::win32::UniqueHandle writeEnd(writeHandle);
  // Only the writing end should reach the child.
  SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);

  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  for (const auto& argument : arguments) commandLine += L" \"" + std::wstring(argument.begin(), argument.end()) + L"\"";

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd.Get();
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, hence the mutable buffer.
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return {};
  }
  platform::win32::UniqueHandle processHandle(process.hProcess);
  platform::win32::UniqueHandle threadHandle(process.hThread);
  // While this copy stays open, ReadFile would wait for more instead of failing once the child has
  // gone.
  writeEnd.Reset();

  ChildRun run;
  char buffer[512];
  DWORD got = 0;
  while (ReadFile(readEnd.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
  WaitForSingleObject(processHandle.Get(), INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(processHandle.Get(), &exitCode);
  run.exitCode = static_cast<int>(exitCode);
  return run;
}
