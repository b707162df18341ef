/*
 * Passes each line as a bare pointer, valid because Send blocks until it is handled.
 */
#include "connection/WindowRunnerSink.h"

#include "connection/WindowMessages.h"

void WindowRunnerSink::OnLine(const std::string& line) {
  window_.Send(WM_RUNNER_LINE, reinterpret_cast<platform::ui::WParam>(line.c_str()), 0);
}

void WindowRunnerSink::OnEnded() { window_.Send(WM_RUNNER_ENDED, 0, 0); }
