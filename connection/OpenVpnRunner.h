#pragma once
// Runs one OpenVPN child for one connection: creates the exit event through
// which the child is told to stop, starts the child with its standard output
// and error on a pipe, and reads that pipe on a thread of its own, handing
// the lines of every read, and then the end of the child, to its sink.
//
// The runner is shared by the window that made it and by its reader thread,
// and is released (child handles and pipe closed, exit event closed) exactly
// once, by whichever of the two lets go of it last.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "connection/RunnerSink.h"
#include "platform/ChildProcess.h"
#include "platform/NamedEvent.h"
#include "platform/Pipe.h"
#include "platform/base/StepResult.h"

namespace orvex {

// The step at which a runner's start stopped.
enum class RunnerStartStep {
  Pipe,       // the output pipe could not be made
  Duplicate,  // the second handle to its write end (the child's standard error) could not be made
  Child,      // the child could not be started (a missing executable: platform::kErrorFileNotFound)
  Thread,     // the reader thread could not be started
};

using RunnerStartResult = platform::StepResult<RunnerStartStep>;

class OpenVpnRunner : public std::enable_shared_from_this<OpenVpnRunner> {
  // Runners are made only by Create, which shares them.
  struct Private {
    explicit Private() = default;
  };

 public:
  // Reads from the pipe go in blocks of this many bytes.
  static constexpr std::size_t kBlockSize = 960;
  // The most the reader hands the window at once: what the blocks that the
  // pipe already holds come to (a Linux pipe holds 64 KiB, a Windows one
  // made with the default size 4 KiB).
  static constexpr std::size_t kHandOverBytes = 64 * 1024;
  // The longest the release waits for the child to end.
  static constexpr std::uint32_t kChildEndWaitMs = 300000;
  // The pause between starting the child and closing our write ends.
  static constexpr std::uint32_t kStartPauseMs = 250;

  // Creates (or opens) the exit event `exitEventName` and clears it. An
  // event of that name that another program made first is left alone: the
  // runner's event then has a fresh name (platform::NamedEvent::CreateOwn),
  // and ExitEventName says which, for the child's command line. When no
  // event can be made, the platform's exception leaves here and no runner
  // exists.
  static std::shared_ptr<OpenVpnRunner> Create(std::shared_ptr<RunnerSink> sink, const std::u16string& exitEventName);

  OpenVpnRunner(Private, std::shared_ptr<RunnerSink> sink, const std::u16string& exitEventName);
  OpenVpnRunner(const OpenVpnRunner&) = delete;
  OpenVpnRunner& operator=(const OpenVpnRunner&) = delete;
  ~OpenVpnRunner();

  // Starts the child from `commandLine` in `workingFolder` and the reader
  // thread; call once. On success both run, and the reader holds the runner
  // from now on. On failure the runner holds nothing any more (no child, no
  // pipe, no exit event) and the caller lets go of it. A platform exception
  // leaving here leaves the runner so too.
  RunnerStartResult Start(const std::u16string& commandLine, const std::u16string& workingFolder);

  // The name of the event that the child must watch: `exitEventName`
  // unless another program had taken that.
  const std::u16string& ExitEventName() const { return exitEventName_; }

  // Asks the child to stop.
  void SetExitEvent();

  // Output read from now on is not delivered; a line being delivered right
  // now still completes. The sink stays alive as long as the runner.
  void Detach();

  // True when the child has ended, or ends within `milliseconds`.
  bool WaitForChild(std::uint32_t milliseconds);

  // How the child that Start started is bound to end with this program.
  platform::ChildPlacement ChildPlacement() const;

 private:
  void ReadOutput();
  void Deliver(std::span<const std::string_view> lines);
  void CloseChild();

  platform::ChildProcess child_;
  platform::PipeEnd pipeReadEnd_;
  const std::shared_ptr<RunnerSink> sink_;
  // The window's one word of shared state: cleared by Detach, read by the
  // reader before every delivery.
  std::atomic<bool> attached_;
  std::unique_ptr<platform::NamedEvent> exitEvent_;
  const std::u16string exitEventName_;
};

}  // namespace orvex
