#pragma once
// Where an OpenVpnRunner's reader thread delivers the child's output.
#include <string_view>

namespace orvex {

// The runner keeps its sink until the runner is released, which may be
// after the window it reports to has gone (a line may be in delivery when
// the window is destroyed): a sink whose window is gone delivers nothing.
class RunnerSink {
 public:
  virtual ~RunnerSink() = default;

  // One output line: the child's own bytes without the line end. Called on
  // the reader thread, one line at a time; returns only when the line has
  // been handled, so nothing is ever queued and `line` is valid only during
  // the call.
  virtual void OnLine(std::string_view line) = 0;

  // The output has ended (the child closed its end of the pipe) and the
  // child has ended; nothing is delivered after this. Called on the reader
  // thread, synchronously.
  virtual void OnEnded() = 0;
};

}  // namespace orvex
