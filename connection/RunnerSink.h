#pragma once
// Where an OpenVpnRunner's reader thread delivers the child's output.
#include <span>
#include <string_view>

namespace orvex {

// The runner keeps its sink until the runner is released, which may be
// after the window it reports to has gone (a line may be in delivery when
// the window is destroyed): a sink whose window is gone delivers nothing.
class RunnerSink {
 public:
  virtual ~RunnerSink() = default;

  // The lines that one read of the output completed, in order: each the
  // child's own bytes without the line end. Called on the reader thread, one
  // read at a time; returns only when every line has been handled, so
  // nothing is ever queued and `lines` are valid only during the call.
  virtual void OnLines(std::span<const std::string_view> lines) = 0;

  // The output has ended (the child closed its end of the pipe) and the
  // child has ended; nothing is delivered after this. Called on the reader
  // thread, synchronously.
  virtual void OnEnded() = 0;
};

}  // namespace orvex
