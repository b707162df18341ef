#include "platform/ChildProcess.h"

#include <windows.h>

#include <mutex>
#include <vector>

#include "platform/win32/ChildJob.h"
#include "platform/win32/PipeNative.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

// A child must not outlive this program, also when the program ends
// without its own shutdown (a crash, the task manager): every child runs in
// one job object that ends its processes when its last handle closes. The
// program holds that handle until it ends, and the system closes it then,
// however it ends. A child joins the job before it runs its first
// instruction, so nothing it starts can escape it. When the program runs
// in a job of its own that refuses that job (ChildJob.h), the child breaks
// away from it where it may, and otherwise runs outside the children's
// job: a child that runs, stopped through its exit event, is better than
// no connection at all.
//
// A child inherits exactly the two ends of its output pipe: the explicit
// list keeps out any inheritable handle that another thread of the program
// opens meanwhile.

namespace platform {
namespace {

// The job of this program's children, made at the first start and held
// until the program ends; null, with GetLastError telling why, when it
// cannot be made (a later start tries again).
HANDLE ChildrenJob() {
  static std::mutex mutex;
  static HANDLE job = nullptr;
  const std::lock_guard lock(mutex);
  if (job) return job;
  win32::UniqueHandle made(CreateJobObjectW(nullptr, nullptr));
  if (!made) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(made.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) return nullptr;
  job = made.Release();
  return job;
}

// The attribute list of a start that hands the child `handles` alone.
class InheritedHandles {
 public:
  explicit InheritedHandles(std::vector<HANDLE> handles) : handles_(std::move(handles)) {}
  ~InheritedHandles() {
    if (initialized_) DeleteProcThreadAttributeList(List());
  }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  // False with GetLastError telling why.
  bool Prepare() {
    if (handles_.empty()) return true;
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    buffer_.resize(size);
    if (!InitializeProcThreadAttributeList(List(), 1, 0, &size)) return false;
    initialized_ = true;
    return UpdateProcThreadAttribute(List(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                     handles_.size() * sizeof(HANDLE), nullptr, nullptr);
  }
  bool Any() const { return !handles_.empty(); }
  LPPROC_THREAD_ATTRIBUTE_LIST List() {
    return handles_.empty() ? nullptr : reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(buffer_.data());
  }

 private:
  std::vector<HANDLE> handles_;  // the attribute list points into it
  std::vector<unsigned char> buffer_;
  bool initialized_ = false;
};

HANDLE HandleOf(const PipeEnd::Native* end) { return end ? end->handle.Get() : nullptr; }

bool ProgramRunsInAJob() {
  BOOL inJob = FALSE;
  return IsProcessInJob(GetCurrentProcess(), nullptr, &inJob) && inJob;
}

// Ends a child that never ran.
void EndUnstarted(HANDLE process) {
  TerminateProcess(process, 1);
  WaitForSingleObject(process, INFINITE);
}

ChildHold HoldAfter(win32::ChildLaunch launch, win32::LaunchOutcome outcome) {
  if (outcome != win32::LaunchOutcome::Started) return ChildHold::OutsideChildrenJob;
  switch (launch) {
    case win32::ChildLaunch::IntoChildrenJob:
      return ChildHold::EndsWithProgram;
    case win32::ChildLaunch::BreakingAway:
      return ChildHold::BrokeAwayFromProgramsJob;
    case win32::ChildLaunch::OutsideChildrenJob:
      break;
  }
  return ChildHold::OutsideChildrenJob;
}

}  // namespace

struct ChildProcess::Native {
  win32::UniqueHandle process;
  win32::UniqueHandle thread;
  ChildPlacement placement;
};

ChildProcess::ChildProcess() = default;
ChildProcess::~ChildProcess() = default;

ChildStartResult ChildProcess::Start(std::u16string& commandLine, const std::u16string& folder, const PipeEnd& output,
                                     const PipeEnd& error) {
  const HANDLE outputHandle = output.IsOpen() ? HandleOf(output.native_.get()) : nullptr;
  const HANDLE errorHandle = error.IsOpen() ? HandleOf(error.native_.get()) : nullptr;
  std::vector<HANDLE> inherited;
  for (const HANDLE handle : {outputHandle, errorHandle})
    // The list may not name a handle twice.
    if (handle && (inherited.empty() || inherited.front() != handle)) inherited.push_back(handle);
  InheritedHandles handles(std::move(inherited));
  const HANDLE job = ChildrenJob();
  if (!job || !handles.Prepare()) return ChildStartResult::Failure(ChildStartStep::Prepare, GetLastError());

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  // A console program gets no console (ChildCreationFlags); a program
  // with windows of its own starts with them hidden.
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.StartupInfo.wShowWindow = SW_HIDE;
  startup.StartupInfo.hStdInput = nullptr;
  startup.StartupInfo.hStdOutput = outputHandle;
  startup.StartupInfo.hStdError = errorHandle;
  startup.lpAttributeList = handles.List();
  // Allocated before the start: once the child runs, it must be owned here.
  auto owned = std::make_unique<Native>();
  win32::ChildLaunch launch = win32::ChildLaunch::IntoChildrenJob;
  for (;;) {
    PROCESS_INFORMATION started{};
    win32::LaunchOutcome outcome = win32::LaunchOutcome::Started;
    DWORD failure = ERROR_SUCCESS;
    // No application name: the executable is the command line's first
    // token. Suspended until it is placed.
    if (!CreateProcessW(nullptr, win32::AsWide(commandLine.data()), nullptr, nullptr, handles.Any(),
                        win32::ChildCreationFlags(launch), nullptr, win32::AsWide(folder), &startup.StartupInfo,
                        &started)) {
      outcome = win32::LaunchOutcome::CreateRefused;
      failure = GetLastError();
    } else {
      owned->process = win32::UniqueHandle(started.hProcess);
      owned->thread = win32::UniqueHandle(started.hThread);
      if (launch != win32::ChildLaunch::OutsideChildrenJob && !AssignProcessToJobObject(job, started.hProcess)) {
        outcome = win32::LaunchOutcome::AssignRefused;
        failure = GetLastError();
        // The first refusal, the one that sent the child elsewhere, is the
        // one to tell.
        if (!owned->placement.refusal) owned->placement.refusal = failure;
      }
    }
    const win32::LaunchStep step = win32::NextLaunchStep(launch, outcome, ProgramRunsInAJob());
    if (step.action == win32::LaunchStep::Action::Run) {
      owned->placement.hold = HoldAfter(launch, outcome);
      break;
    }
    if (owned->process) EndUnstarted(owned->process.Get());
    owned->process.Reset();
    owned->thread.Reset();
    if (step.action == win32::LaunchStep::Action::Fail)
      return ChildStartResult::Failure(
          outcome == win32::LaunchOutcome::CreateRefused ? ChildStartStep::Launch : ChildStartStep::Hold, failure);
    launch = step.next;
  }
  if (ResumeThread(owned->thread.Get()) == static_cast<DWORD>(-1)) {
    // A child that never ran is ended at once.
    const DWORD failure = GetLastError();
    EndUnstarted(owned->process.Get());
    return ChildStartResult::Failure(ChildStartStep::Hold, failure);
  }
  native_ = std::move(owned);
  return ChildStartResult::Success();
}

bool ChildProcess::IsStarted() const { return native_ != nullptr; }

ChildPlacement ChildProcess::Placement() const { return native_ ? native_->placement : ChildPlacement{}; }

std::uint32_t ChildProcess::Id() const { return native_ ? GetProcessId(native_->process.Get()) : 0; }

bool ChildProcess::WaitForExit(std::uint32_t milliseconds) {
  return !native_ || WaitForSingleObject(native_->process.Get(), milliseconds) == WAIT_OBJECT_0;
}

void ChildProcess::Close() { native_.reset(); }

}  // namespace platform
