// Where a child goes when the job of the program's children refuses it,
// and the flags each launch passes to CreateProcessW.
#include "platform/win32/ChildJob.h"

#include <gtest/gtest.h>

namespace {

using platform::win32::ChildLaunch;
using platform::win32::LaunchOutcome;
using Action = platform::win32::LaunchStep::Action;

TEST(NextLaunchStep, FallsBackFromTheChildrenJobToBreakingAwayToOutsideOnlyInsideAJob) {
  const struct {
    const char* name;
    ChildLaunch tried;
    LaunchOutcome outcome;
    bool programInJob;
    Action action;
    ChildLaunch next;  // for TryAgain
  } cases[] = {
      {"in the children's job, in no job",
       ChildLaunch::IntoChildrenJob,
       LaunchOutcome::Started,
       false,
       Action::Run,
       {}},
      {"in the children's job, nested", ChildLaunch::IntoChildrenJob, LaunchOutcome::Started, true, Action::Run, {}},
      {"no program file", ChildLaunch::IntoChildrenJob, LaunchOutcome::CreateRefused, true, Action::Fail, {}},
      // Nothing refuses a job outside every job: the children's job is broken.
      {"refused outside any job", ChildLaunch::IntoChildrenJob, LaunchOutcome::AssignRefused, false, Action::Fail, {}},
      {"refused inside a job", ChildLaunch::IntoChildrenJob, LaunchOutcome::AssignRefused, true, Action::TryAgain,
       ChildLaunch::BreakingAway},
      {"broke away", ChildLaunch::BreakingAway, LaunchOutcome::Started, true, Action::Run, {}},
      {"no breaking away allowed", ChildLaunch::BreakingAway, LaunchOutcome::CreateRefused, true, Action::TryAgain,
       ChildLaunch::OutsideChildrenJob},
      {"broke away, a job above refuses",
       ChildLaunch::BreakingAway,
       LaunchOutcome::AssignRefused,
       true,
       Action::Run,
       {}},
      {"outside", ChildLaunch::OutsideChildrenJob, LaunchOutcome::Started, true, Action::Run, {}},
      {"outside, not started", ChildLaunch::OutsideChildrenJob, LaunchOutcome::CreateRefused, true, Action::Fail, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const platform::win32::LaunchStep step = platform::win32::NextLaunchStep(row.tried, row.outcome, row.programInJob);
    EXPECT_EQ(step.action, row.action);
    if (row.action == Action::TryAgain) {
      EXPECT_EQ(step.next, row.next);
    }
  }
}

TEST(ChildCreationFlags, EveryLaunchIsSuspendedWithoutAConsoleAndOnlyBreakingAwayBreaksAway) {
  const struct {
    ChildLaunch launch;
    DWORD flags;
  } cases[] = {
      {ChildLaunch::IntoChildrenJob, CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW},
      {ChildLaunch::BreakingAway,
       CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW | CREATE_BREAKAWAY_FROM_JOB},
      {ChildLaunch::OutsideChildrenJob, CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW},
  };
  for (const auto& row : cases) {
    const DWORD flags = platform::win32::ChildCreationFlags(row.launch);
    EXPECT_EQ(flags, row.flags) << static_cast<int>(row.launch);
    // No console of any kind, hidden or new.
    EXPECT_FALSE(flags & (CREATE_NEW_CONSOLE | DETACHED_PROCESS)) << static_cast<int>(row.launch);
  }
}

}  // namespace
