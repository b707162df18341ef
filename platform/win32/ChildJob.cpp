#include "platform/win32/ChildJob.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform::win32 {
namespace {

using Action = LaunchStep::Action;

struct Rule {
  ChildLaunch tried;
  LaunchOutcome outcome;
  std::optional<bool> programInJob;  // empty: either
  LaunchStep step;
};

constexpr std::array kRules = {
    Rule{ChildLaunch::IntoChildrenJob, LaunchOutcome::Started, {}, {Action::Run, {}}},
    Rule{ChildLaunch::IntoChildrenJob, LaunchOutcome::CreateRefused, {}, {Action::Fail, {}}},
    // Outside any job nothing else can be tried: the children's job is broken.
    Rule{ChildLaunch::IntoChildrenJob, LaunchOutcome::AssignRefused, false, {Action::Fail, {}}},
    Rule{ChildLaunch::IntoChildrenJob,
         LaunchOutcome::AssignRefused,
         true,
         {Action::TryAgain, ChildLaunch::BreakingAway}},
    Rule{ChildLaunch::BreakingAway, LaunchOutcome::Started, {}, {Action::Run, {}}},
    // The program's job does not allow breaking away.
    Rule{ChildLaunch::BreakingAway,
         LaunchOutcome::CreateRefused,
         {},
         {Action::TryAgain, ChildLaunch::OutsideChildrenJob}},
    // Out of the program's job, but a job further up would not let it go
    // and refuses the children's job too: it runs where it is.
    Rule{ChildLaunch::BreakingAway, LaunchOutcome::AssignRefused, {}, {Action::Run, {}}},
    Rule{ChildLaunch::OutsideChildrenJob, LaunchOutcome::Started, {}, {Action::Run, {}}},
    Rule{ChildLaunch::OutsideChildrenJob, LaunchOutcome::CreateRefused, {}, {Action::Fail, {}}},
};

}  // namespace

LaunchStep NextLaunchStep(ChildLaunch tried, LaunchOutcome outcome, bool programInJob) {
  const auto rule = std::find_if(kRules.begin(), kRules.end(), [&](const Rule& r) {
    return r.tried == tried && r.outcome == outcome && (!r.programInJob || *r.programInJob == programInJob);
  });
  // A launch outside the children's job is never refused by it.
  return rule == kRules.end() ? LaunchStep{Action::Fail, {}} : rule->step;
}

DWORD ChildCreationFlags(ChildLaunch launch) {
  const DWORD flags = CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW;
  return launch == ChildLaunch::BreakingAway ? flags | CREATE_BREAKAWAY_FROM_JOB : flags;
}

}  // namespace platform::win32
