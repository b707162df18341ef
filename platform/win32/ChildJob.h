#pragma once
// How a child is started so that it ends with this program: in the job of
// this program's children, which ends its processes when the program ends.
// When the program itself runs in a job that will not take that job in (a
// job with UI limits, Windows 7's single job per process, a job that did
// not hold the program when the children's job got its first child), the
// child breaks away from the program's job where that job allows it, and
// otherwise runs outside the children's job, told to stop through its exit
// event alone.
#include <windows.h>

namespace platform::win32 {

// One way of starting the child.
enum class ChildLaunch {
  // Started in the program's job, if any, then put into the children's job.
  IntoChildrenJob,
  // Started out of the program's job (CREATE_BREAKAWAY_FROM_JOB), then put
  // into the children's job.
  BreakingAway,
  // Started in the program's job and left out of the children's job.
  OutsideChildrenJob,
};

// What came of one launch.
enum class LaunchOutcome {
  Started,        // the child exists, in the children's job where the launch puts it there
  CreateRefused,  // the system made no child
  AssignRefused,  // the child exists, outside the children's job, which refused it
};

struct LaunchStep {
  enum class Action {
    Run,       // resume the child as it is
    TryAgain,  // end the child, if any (it never ran), and launch as `next` says
    Fail,      // end the child, if any: the start failed
  };
  Action action;
  ChildLaunch next;  // for TryAgain
};

// What follows a launch `tried` that came to `outcome`, for a program that
// runs in a job (`programInJob`) or in none.
LaunchStep NextLaunchStep(ChildLaunch tried, LaunchOutcome outcome, bool programInJob);

// The creation flags of a launch: suspended until it is placed, with the
// inherited handles' list, and without a console, so that no console window
// shows and no terminal can take the child (its output goes to the pipe
// handed to it, not to a console).
DWORD ChildCreationFlags(ChildLaunch launch);

}  // namespace platform::win32
