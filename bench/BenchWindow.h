#pragma once
// One connection window for a benchmark, opened on a thread of its own as
// the program runs it, on one of the benchmark's window systems, watched
// through its notification-area calls, and closed at the end. While it is
// open, a window system whose timers run on a clock of their own gets that
// clock moved on with the real time.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "bench/BenchWindowSystems.h"
#include "connection/ConnectionState.h"
#include "connection/RunnerSink.h"
#include "platform/ui/Window.h"
#include "tests/support/ObservedWindowSystem.h"

namespace orvex {

class BenchWindow final : private WindowSystemObserver {
 public:
  // The window of connection `name` with its files in `folder`.
  BenchWindow(const BenchWindowSystem& system, const std::filesystem::path& folder, const std::u16string& name);
  // Closes the window (it must have no running child) and waits for its end.
  ~BenchWindow();
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  platform::ui::Window Window() const { return platform::ui::Window(window_); }
  platform::ui::Window LogBox() const;
  // Hands `lines` to the window as the runner's reader thread hands over
  // the lines of one read.
  void DeliverLines(std::span<const std::string_view> lines) { output_->OnLines(lines); }
  // Presses button `id` of the window.
  void Click(int id);
  // Waits until the window has entered `state`.
  void WaitForState(ConnectionState state);
  // Waits until the log box holds `characters` characters.
  void WaitForLogLength(std::size_t characters) const;

 private:
  void NotifyIconCalled(platform::ui::NotifyIconAction action, const platform::ui::NotifyIconRecord& record) override;
  void MoveClock();

  const BenchWindowSystem& system_;
  const std::u16string name_;
  ObservedWindowSystem observed_;
  platform::ui::UseWindowSystem use_;
  std::mutex mutex_;
  std::condition_variable changed_;
  platform::ui::WindowHandle window_ = platform::ui::WindowHandle::None;
  std::u16string title_;
  std::shared_ptr<RunnerSink> output_;
  bool closing_ = false;
  std::thread windowThread_;
  std::thread clockThread_;
};

}  // namespace orvex
