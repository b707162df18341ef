#include "connection/OpenVpnRunner.h"

#include <chrono>
#include <thread>

#include "connection/OutputLines.h"
#include "platform/SystemError.h"
#include "platform/Thread.h"

std::shared_ptr<OpenVpnRunner> OpenVpnRunner::Create(std::shared_ptr<RunnerSink> sink,
                                                     const std::u16string& exitEventName) {
  return std::make_shared<OpenVpnRunner>(Private(), std::move(sink), exitEventName);
}

OpenVpnRunner::OpenVpnRunner(Private, std::shared_ptr<RunnerSink> sink, const std::u16string& exitEventName)
    : sink_(std::move(sink)), attached_(sink_ != nullptr) {
  exitEvent_.emplace(exitEventName);
}

// The release, run once by the last holder.
OpenVpnRunner::~OpenVpnRunner() { CloseChild(); }

bool OpenVpnRunner::Start(const std::u16string& commandLine, const std::u16string& workingFolder) {
  // Process creation may write into the command line it is given.
  std::u16string command = commandLine;
  platform::PipeEnd writeEnd, errorEnd;
  if (platform::CreateOutputPipe(pipeReadEnd_, writeEnd) && platform::DuplicatePipeEnd(writeEnd, errorEnd) &&
      child_.Start(command, workingFolder, writeEnd, errorEnd)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kStartPauseMs));
    // From here only the child holds write ends, so its end ends the reading.
    writeEnd.Close();
    errorEnd.Close();
    if (platform::StartThread([self = shared_from_this()] { self->ReadOutput(); })) return true;
  }
  const platform::SystemErrorCode error = platform::LastSystemError();
  writeEnd.Close();
  errorEnd.Close();
  // Only the reader thread failed: nobody will read the child's output, so
  // tell it to stop rather than keep the window waiting for it.
  if (child_.IsStarted()) SetExitEvent();
  CloseChild();
  exitEvent_.reset();
  platform::SetLastSystemError(error);
  return false;
}

void OpenVpnRunner::SetExitEvent() {
  if (exitEvent_) exitEvent_->Set();
}

void OpenVpnRunner::Detach() { attached_.store(false); }

bool OpenVpnRunner::WaitForChild(std::uint32_t milliseconds) { return child_.WaitForExit(milliseconds); }

void OpenVpnRunner::ReadOutput() {
  OutputLines lines(kBlockSize);
  const auto deliver = [this](const std::string& line) { Deliver(line); };
  char block[kBlockSize];
  for (std::size_t got; (got = pipeReadEnd_.Read(block, kBlockSize)) != 0;)
    lines.Add(std::string_view(block, got), deliver);
  lines.Finish(deliver);
  if (attached_.load()) sink_->OnEnded();
}

void OpenVpnRunner::Deliver(const std::string& line) {
  if (attached_.load()) sink_->OnLine(line);
}

void OpenVpnRunner::CloseChild() {
  if (child_.IsStarted()) child_.WaitForExit(kChildEndWaitMs);
  child_.Close();
  pipeReadEnd_.Close();
}
