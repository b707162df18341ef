#include "platform/ChildProcess.h"

#include <windows.h>

#include <mutex>
#include <vector>

#include "platform/win32/PipeNative.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

// A child must not outlive this program, also when the program ends
// without its own shutdown (a crash, the task manager): every child runs in
// one job object that ends its processes when its last handle closes. The
// program holds that handle until it ends, and the system closes it then,
// however it ends. A child joins the job before it runs its first
// instruction, so nothing it starts can escape it.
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

}  // namespace

struct ChildProcess::Native {
  win32::UniqueHandle process;
  win32::UniqueHandle thread;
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
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.StartupInfo.wShowWindow = SW_HIDE;
  startup.StartupInfo.hStdInput = nullptr;
  startup.StartupInfo.hStdOutput = outputHandle;
  startup.StartupInfo.hStdError = errorHandle;
  startup.lpAttributeList = handles.List();
  // Allocated before the start: once the child runs, it must be owned here.
  auto owned = std::make_unique<Native>();
  PROCESS_INFORMATION started{};
  // No application name: the executable is the command line's first token.
  // Suspended until it is in the job.
  if (!CreateProcessW(nullptr, win32::AsWide(commandLine.data()), nullptr, nullptr, handles.Any(),
                      CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT, nullptr, win32::AsWide(folder),
                      &startup.StartupInfo, &started))
    return ChildStartResult::Failure(ChildStartStep::Launch, GetLastError());
  owned->process = win32::UniqueHandle(started.hProcess);
  owned->thread = win32::UniqueHandle(started.hThread);
  if (!AssignProcessToJobObject(job, started.hProcess) || ResumeThread(started.hThread) == static_cast<DWORD>(-1)) {
    // A child outside the job, or one that never ran, is ended at once.
    const DWORD failure = GetLastError();
    TerminateProcess(started.hProcess, 1);
    WaitForSingleObject(started.hProcess, INFINITE);
    return ChildStartResult::Failure(ChildStartStep::Hold, failure);
  }
  native_ = std::move(owned);
  return ChildStartResult::Success();
}

bool ChildProcess::IsStarted() const { return native_ != nullptr; }

std::uint32_t ChildProcess::Id() const { return native_ ? GetProcessId(native_->process.Get()) : 0; }

bool ChildProcess::WaitForExit(std::uint32_t milliseconds) {
  return !native_ || WaitForSingleObject(native_->process.Get(), milliseconds) == WAIT_OBJECT_0;
}

void ChildProcess::Close() { native_.reset(); }

}  // namespace platform
