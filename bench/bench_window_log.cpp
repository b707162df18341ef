// The connection log of a long session: lines of about 100 bytes, each
// sent to the connection window as WM_RUNNER_LINE from another thread, as
// the runner's reader thread sends them, and appended to the log box by
// the window's output-line handler. For 50,000, 100,000 and 200,000 lines:
// the total time and the time per line; appends that cost the same however
// long the log already is keep the time per line flat. Next to each, in the
// same run: the same text put into the log box at once (WM_SETTEXT), what
// the text alone costs the control.
//
//   bench_window_log [headless|win32] [--hidden] [LINES...]
// The Linux build has the in-memory window system only; the Windows build
// runs both by default (the real edit control needs a display). --hidden
// hides the window first, as it is while connected. LINES are other
// session lengths to measure; the real edit control of wine gets shorter
// ones by default, since its appends slow down with the length of its text.
#include <chrono>
#include <condition_variable>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchWindowSystems.h"
#include "connection/COrvexGUIDlg.h"
#include "connection/WindowMessages.h"
#include "platform/ui/Window.h"
#include "resources/resource.h"
#include "tests/support/ObservedWindowSystem.h"

namespace {

using namespace platform::ui;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string OutputLine(long number) {
  char line[128];
  std::snprintf(line, sizeof line,
                "Sat Jan  6 12:00:00 2024 us=%06ld TLS: tls_multi_process: initial untrusted session promoted, %07ld",
                number % 1000000, number);
  return line;
}

// Learns the window's handle from its first notification-area call.
class WindowCatcher final : public WindowSystemObserver {
 public:
  void NotifyIconCalled(NotifyIconAction action, const NotifyIconRecord& record) override {
    if (action != NotifyIconAction::Add) return;
    std::lock_guard lock(mutex_);
    window_ = record.owner;
    changed_.notify_all();
  }
  WindowHandle Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return window_ != WindowHandle::None; });
    return window_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  WindowHandle window_ = WindowHandle::None;
};

struct Figures {
  double appendMs;
  double setTextMs;
  std::size_t characters;
};

Figures Session(WindowSystem& system, long lines, bool hidden) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvex-bench-window-log";
  std::filesystem::create_directories(folder);
  WindowCatcher catcher;
  ObservedWindowSystem observed(system, catcher);
  const UseWindowSystem use(observed);
  std::thread windowThread([&] {
    COrvexGUIDlg window(u"Bench", nullptr, folder.u16string());
    window.DoModal();
  });
  const Window window(catcher.Wait());
  // The window is shown once its modal loop runs, which answers this.
  window.Text();
  if (hidden) window.Hide();

  const auto start = Clock::now();
  for (long i = 0; i < lines; ++i) {
    const std::string line = OutputLine(i);
    window.Send(WM_RUNNER_LINE, reinterpret_cast<WParam>(line.c_str()), 0);
  }
  Figures figures{MillisecondsSince(start), 0, 0};

  const Window log(observed.DialogItem(window.Handle(), IDC_LOG));
  const std::u16string text = log.Text();
  figures.characters = text.size();
  log.SetText(u"");
  const auto setStart = Clock::now();
  log.SetText(text);
  figures.setTextMs = MillisecondsSince(setStart);

  window.Send(Msg::Command, CommandWParam(CommandId::Cancel), 0);
  windowThread.join();
  std::filesystem::remove_all(folder);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  std::string wanted;
  bool hidden = false;
  std::vector<long> lengths;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--hidden") {
      hidden = true;
    } else if (std::isdigit(static_cast<unsigned char>(argument[0]))) {
      lengths.push_back(std::atol(argument.c_str()));
    } else {
      wanted = argument;
    }
  }
  for (const BenchWindowSystem& candidate : BenchWindowSystems()) {
    if (!wanted.empty() && wanted != candidate.name) continue;
    const std::vector<long> sessions = !lengths.empty() ? lengths : candidate.sessions;
    std::printf("== %s window system, window %s\n", candidate.name, hidden ? "hidden" : "shown");
    std::printf("%9s %12s %14s %14s %12s\n", "lines", "characters", "appends (ms)", "us per line", "set (ms)");
    for (const long lines : sessions) {
      const Figures figures = Session(candidate.system(), lines, hidden);
      std::printf("%9ld %12zu %14.1f %14.2f %12.1f\n", lines, figures.characters, figures.appendMs,
                  figures.appendMs * 1000.0 / static_cast<double>(lines), figures.setTextMs);
      std::fflush(stdout);
    }
  }
  return 0;
}
