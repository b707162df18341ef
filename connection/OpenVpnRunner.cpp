#include "connection/OpenVpnRunner.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "connection/OutputLines.h"
#include "platform/Thread.h"
#include "platform/base/ScopeExit.h"

namespace orvex {

std::shared_ptr<OpenVpnRunner> OpenVpnRunner::Create(std::shared_ptr<RunnerSink> sink,
                                                     const std::u16string& exitEventName) {
  return std::make_shared<OpenVpnRunner>(Private(), std::move(sink), exitEventName);
}

OpenVpnRunner::OpenVpnRunner(Private, std::shared_ptr<RunnerSink> sink, const std::u16string& exitEventName)
    : sink_(std::move(sink)),
      attached_(sink_ != nullptr),
      exitEvent_(platform::NamedEvent::CreateOwn(exitEventName)),
      exitEventName_(exitEvent_->Name()) {
  // The event of an earlier connection may still exist, set, while its
  // runner is being released; one window per connection name means that no
  // child watches it any more, and the new child must not find it set.
  exitEvent_->Reset();
}

// The release, run once by the last holder.
OpenVpnRunner::~OpenVpnRunner() { CloseChild(); }

RunnerStartResult OpenVpnRunner::Start(const std::u16string& commandLine, const std::u16string& workingFolder) {
  // Process creation may write into the command line it is given.
  std::u16string command = commandLine;
  platform::PipeEnd writeEnd, errorEnd;
  // Whatever ends the start without a reader (a failed step, or the
  // platform's exception), a child that was started is told to stop and
  // the runner lets go of everything.
  bool started = false;
  const ScopeExit releaseUnlessStarted([&] {
    if (started) return;
    writeEnd.Close();
    errorEnd.Close();
    if (child_.IsStarted()) SetExitEvent();
    CloseChild();
    exitEvent_.reset();
  });
  if (const platform::PipeResult made = platform::CreateOutputPipe(pipeReadEnd_, writeEnd); !made.Succeeded())
    return RunnerStartResult::Failure(RunnerStartStep::Pipe, made.error);
  if (const platform::PipeResult duplicated = platform::DuplicatePipeEnd(writeEnd, errorEnd); !duplicated.Succeeded())
    return RunnerStartResult::Failure(RunnerStartStep::Duplicate, duplicated.error);
  if (const platform::ChildStartResult child = child_.Start(command, workingFolder, writeEnd, errorEnd);
      !child.Succeeded())
    return RunnerStartResult::Failure(RunnerStartStep::Child, child.error);
  std::this_thread::sleep_for(std::chrono::milliseconds(kStartPauseMs));
  // From here only the child holds write ends, so its end ends the reading.
  writeEnd.Close();
  errorEnd.Close();
  const platform::ThreadStartResult reader = platform::StartThread([self = shared_from_this()] { self->ReadOutput(); });
  if (!reader.Succeeded()) return RunnerStartResult::Failure(RunnerStartStep::Thread, reader.error);
  started = true;
  return RunnerStartResult::Success();
}

void OpenVpnRunner::SetExitEvent() {
  if (exitEvent_) exitEvent_->Set();
}

void OpenVpnRunner::Detach() { attached_.store(false); }

bool OpenVpnRunner::WaitForChild(std::uint32_t milliseconds) { return child_.WaitForExit(milliseconds); }

platform::ChildPlacement OpenVpnRunner::ChildPlacement() const { return child_.Placement(); }

void OpenVpnRunner::ReadOutput() {
  OutputLines lines(kBlockSize);
  const auto deliver = [this](OutputLines::Batch batch) { Deliver(batch); };
  // Every wait is for one block; what the child has written meanwhile, up
  // to what the pipe holds, is read too, block by block, and its lines go
  // to the window together with the first block's: one hand-over, one wait
  // for the window, however fast the child writes.
  const auto blocks = std::make_unique<char[]>(kHandOverBytes);
  for (std::size_t got; (got = pipeReadEnd_.Read(blocks.get(), kBlockSize)) != 0;) {
    // What the pipe holds is asked once: reading it never waits.
    for (std::size_t held = pipeReadEnd_.Available(); held != 0 && got + kBlockSize <= kHandOverBytes;) {
      const std::size_t more = pipeReadEnd_.Read(blocks.get() + got, std::min(kBlockSize, held));
      if (more == 0) break;
      got += more;
      held -= std::min(more, held);
    }
    lines.Add(std::string_view(blocks.get(), got), deliver);
  }
  lines.Finish(deliver);
  // A child whose output goes elsewhere (a site's template may send it to a
  // log file) closes the pipe and goes on running: the window hears of the
  // end only when the child has ended, so that it never offers a new
  // Connect beside a child that still runs. Disconnect ends the wait.
  if (!attached_.load()) return;
  child_.WaitForExit(platform::kWaitForever);
  if (attached_.load()) sink_->OnEnded();
}

void OpenVpnRunner::Deliver(std::span<const std::string_view> lines) {
  if (attached_.load()) sink_->OnLines(lines);
}

// Nobody reads the pipe any more when this runs (the reader holds the
// runner while it reads): its read end is closed first, so that a child
// still writing gets an error instead of blocking, and can see its exit
// event and end within the wait.
void OpenVpnRunner::CloseChild() {
  pipeReadEnd_.Close();
  if (child_.IsStarted()) child_.WaitForExit(kChildEndWaitMs);
  child_.Close();
}

}  // namespace orvex
