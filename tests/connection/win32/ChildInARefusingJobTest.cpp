// OpenVPN started while the program runs in a job that refuses the job of
// the program's children: the connection still runs. Where the program's
// job allows breaking away, the child leaves it and still ends with the
// program; where it does not, the child runs outside the children's job,
// outlives a program ended by force, and ends when its exit event is set.
// A probe program plays the program (job_nesting_probe); it is started
// outside any job, as a program started from Explorer is.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "platform/ChildProcess.h"
#include "platform/NamedEvent.h"
#include "platform/win32/UniqueHandle.h"
#include "tests/connection/ScriptedChildFolder.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/WatchedProcess.h"

namespace orvex {

namespace {

using namespace std::chrono_literals;
using platform::win32::UniqueHandle;

// Generous: on a busy machine under wine a process start takes seconds.
constexpr auto kPatience = 60s;

struct ProbeReport {
  int firstHold = -1;
  int secondHold = -1;
  std::uint32_t refusal = 0;
  int inProgramsJob = -1;
  std::uint32_t firstId = 0;
  std::uint32_t secondId = 0;
};

class ChildInARefusingJobTest : public testing::Test {
 protected:
  ChildInARefusingJobTest() {
    first_.WriteScript("wait\n");
    second_.WriteScript("wait\n");
  }

  // Starts the probe outside any job, with its output on a pipe of ours,
  // and reads its report.
  bool StartProbe(const char* mode, ProbeReport& report) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readHandle = nullptr, writeHandle = nullptr;
    if (!CreatePipe(&readHandle, &writeHandle, &inherit, 0)) return false;
    UniqueHandle readEnd(readHandle), writeEnd(writeHandle);
    SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
    std::wstring commandLine = L"\"" + SiblingProgram("job_nesting_probe").wstring() + L"\"";
    for (const std::u16string& argument : {first_.Folder(), first_.Name(), second_.Folder(), second_.Name()})
      commandLine += L" \"" + std::wstring(argument.begin(), argument.end()) + L"\"";
    commandLine += L" " + std::wstring(mode, mode + std::char_traits<char>::length(mode));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd.Get();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
      return false;
    probe_ = UniqueHandle(started.hProcess);
    UniqueHandle thread(started.hThread);
    writeEnd.Reset();
    std::string text;
    char block[256];
    DWORD got = 0;
    while (text.find("\nids ") == std::string::npos || !text.ends_with("\n")) {
      if (!ReadFile(readEnd.Get(), block, sizeof block, &got, nullptr) || got == 0) return false;
      text.append(block, got);
    }
    std::istringstream words(text);
    std::string first, second, ids;
    words >> first >> report.firstHold >> second >> report.secondHold >> report.refusal >> report.inProgramsJob >>
        ids >> report.firstId >> report.secondId;
    return first == "first" && second == "second" && ids == "ids";
  }

  bool EndProbeByForce() {
    return TerminateProcess(probe_.Get(), 9) && WaitForSingleObject(probe_.Get(), 60000) == WAIT_OBJECT_0;
  }

  ScriptedChildFolder first_, second_;
  // Held from before the children start, as the window holds a child's:
  // a child that has not yet opened its event finds it set.
  platform::NamedEvent firstExit_{first_.ExitEventName()}, secondExit_{second_.ExitEventName()};
  UniqueHandle probe_;
};

TEST_F(ChildInARefusingJobTest, WhereTheJobAllowsItTheChildBreaksAwayAndEndsWithTheProgram) {
  ProbeReport report;
  ASSERT_TRUE(StartProbe("breakaway", report)) << "the probe did not start both children";
  WatchedProcess first(report.firstId), second(report.secondId);
  ASSERT_TRUE(first.Held() && second.Held());
  EXPECT_EQ(report.firstHold, static_cast<int>(platform::ChildHold::EndsWithProgram));
  EXPECT_EQ(report.secondHold, static_cast<int>(platform::ChildHold::BrokeAwayFromProgramsJob));
  EXPECT_NE(report.refusal, 0u) << "the refusal of the children's job is told";
  EXPECT_EQ(report.inProgramsJob, 0) << "the child left the job the program runs in";

  ASSERT_TRUE(EndProbeByForce());
  const bool firstEnded = first.WaitForEnd(kPatience);
  const bool secondEnded = second.WaitForEnd(kPatience);
  EXPECT_TRUE(firstEnded && secondEnded) << "a child outlived the program that started it";
  if (!secondEnded) secondExit_.Set();
  if (!firstEnded) firstExit_.Set();
}

TEST_F(ChildInARefusingJobTest, WhereTheJobKeepsItTheChildRunsOutsideAndEndsThroughItsExitEvent) {
  ProbeReport report;
  ASSERT_TRUE(StartProbe("stay", report)) << "the probe did not start both children";
  WatchedProcess first(report.firstId), second(report.secondId);
  ASSERT_TRUE(first.Held() && second.Held());
  EXPECT_EQ(report.firstHold, static_cast<int>(platform::ChildHold::EndsWithProgram));
  EXPECT_EQ(report.secondHold, static_cast<int>(platform::ChildHold::OutsideChildrenJob));
  EXPECT_NE(report.refusal, 0u) << "the refusal of the children's job is told";
  EXPECT_EQ(report.inProgramsJob, 1) << "the child stayed in the job the program runs in";

  ASSERT_TRUE(EndProbeByForce());
  // The first child's end shows that the children's job has ended its
  // processes: the second, outside it, still runs.
  ASSERT_TRUE(first.WaitForEnd(kPatience)) << "the child in the children's job outlived the program";
  EXPECT_FALSE(second.WaitForEnd(0ms)) << "the child outside the children's job ended with the program";
  secondExit_.Set();
  EXPECT_TRUE(second.WaitForEnd(kPatience)) << "the child did not end when its exit event was set";
}

}  // namespace

}  // namespace orvex
