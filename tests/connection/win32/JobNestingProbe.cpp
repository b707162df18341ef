// A program that starts OpenVPN's stand-in twice as the connection window
// does, the second time from inside a job that refuses the children's job:
//   job_nesting_probe FOLDER1 NAME1 FOLDER2 NAME2 breakaway|stay
// starts the scripted child of FOLDER1 for NAME1 while it runs in no job of
// its own; then puts itself into a new job (with UI limits, and allowing
// breaking away when told "breakaway"), which refuses the children's job
// since that job already holds a child from outside it (Nested Jobs: a
// child job's processes are a subset of its parent's); then starts the
// child of FOLDER2 for NAME2. It writes
//   first HOLD
//   second HOLD REFUSAL IN-OUR-JOB
//   ids ID1 ID2
// (HOLD the number of platform::ChildHold, IN-OUR-JOB 1 when the second
// child runs in the new job) and reads both children's output until they
// end. A test ends it by force and looks which child outlives it.
#include <windows.h>

#include <string>

#include "platform/ChildProcess.h"
#include "platform/Pipe.h"
#include "platform/ProgramArguments.h"
#include "platform/StandardOutput.h"
#include "platform/win32/UniqueHandle.h"
#include "text/Texts.h"

namespace {

bool StartChild(platform::ChildProcess& child, const std::u16string& folder, const std::u16string& name,
                platform::PipeEnd& writeEnd) {
  std::u16string commandLine = orvex::FormatText(orvex::TextId::OpenVpnCommandLine, folder,
                                                 orvex::FormatText(orvex::TextId::ExitEventName, name), name);
  return child.Start(commandLine, folder, writeEnd, writeEnd).Succeeded();
}

std::string Number(platform::ChildHold hold) { return std::to_string(static_cast<int>(hold)); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::u16string> arguments = platform::ProgramArguments(argc, argv);
  if (arguments.size() != 6) return 2;
  platform::PipeEnd readEnd, writeEnd;
  if (!platform::CreateOutputPipe(readEnd, writeEnd).Succeeded()) return 1;
  platform::ChildProcess first, second;
  if (!StartChild(first, arguments[1], arguments[2], writeEnd)) return 1;

  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_BASIC_UI_RESTRICTIONS ui{JOB_OBJECT_UILIMIT_EXITWINDOWS};
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  if (arguments[5] == u"breakaway") limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
  if (!job || !SetInformationJobObject(job, JobObjectBasicUIRestrictions, &ui, sizeof ui) ||
      !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
      !AssignProcessToJobObject(job, GetCurrentProcess()))
    return 1;

  if (!StartChild(second, arguments[3], arguments[4], writeEnd)) return 1;
  writeEnd.Close();
  BOOL inJob = FALSE;
  const platform::win32::UniqueHandle secondProcess(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, second.Id()));
  if (!secondProcess || !IsProcessInJob(secondProcess.Get(), job, &inJob)) return 1;
  const platform::ChildPlacement placement = second.Placement();
  platform::WriteStandardOutput("first " + Number(first.Placement().hold) + "\nsecond " + Number(placement.hold) + " " +
                                std::to_string(placement.refusal) + " " + (inJob ? "1" : "0") + "\nids " +
                                std::to_string(first.Id()) + " " + std::to_string(second.Id()) + "\n");
  char block[256];
  while (readEnd.Read(block, sizeof block) != 0) {
  }
  return 0;
}
