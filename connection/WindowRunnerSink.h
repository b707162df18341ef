#pragma once
// The runner's sink for a connection window: every line and the end of the
// output reach the window as WM_RUNNER_LINE and WM_RUNNER_ENDED, sent from
// the reader thread and handled on the window's own thread before the
// reader reads on. A window that is gone gets nothing (the send fails).
#include "connection/RunnerSink.h"
#include "platform/ui/Window.h"

class WindowRunnerSink final : public RunnerSink {
 public:
  explicit WindowRunnerSink(platform::ui::Window window) : window_(window) {}

  void OnLine(const std::string& line) override;
  void OnEnded() override;

 private:
  const platform::ui::Window window_;
};
