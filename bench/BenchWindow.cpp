#include "bench/BenchWindow.h"

#include <chrono>

#include "connection/COrvexGUIDlg.h"
#include "resources/resource.h"
#include "text/Texts.h"

namespace orvex {

namespace ui = platform::ui;
using Clock = std::chrono::steady_clock;

BenchWindow::BenchWindow(const BenchWindowSystem& system, const std::filesystem::path& folder,
                         const std::u16string& name)
    : system_(system), name_(name), observed_(system.system(), *this), use_(observed_) {
  windowThread_ = std::thread([this, folder] {
    COrvexGUIDlg window(
        name_,
        [&](ui::WindowHandle) {
          std::lock_guard lock(mutex_);
          output_ = window.NewRunnerSink();
        },
        folder.u16string());
    window.DoModal();
  });
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return window_ != ui::WindowHandle::None; });
  }
  // Answered once the window's modal loop runs.
  Window().Text();
  if (system_.advanceClock) clockThread_ = std::thread([this] { MoveClock(); });
}

BenchWindow::~BenchWindow() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    changed_.notify_all();
  }
  if (clockThread_.joinable()) clockThread_.join();
  Click(ui::CommandId::Cancel);
  windowThread_.join();
}

ui::Window BenchWindow::LogBox() const {
  return platform::ui::Window(ui::CurrentWindowSystem().DialogItem(window_, IDC_LOG));
}

// A window that is gone has no button to press.
void BenchWindow::Click(int id) {
  [[maybe_unused]] const bool sent = observed_.SendCommand(window_, id, ui::CommandEvent::Clicked);
}

void BenchWindow::WaitForState(ConnectionState state) {
  const std::u16string title = FormatText(StateInfo(state).title, name_);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return title_ == title; });
}

void BenchWindow::WaitForLogLength(std::size_t characters) const {
  const platform::ui::Window log = LogBox();
  while (log.Text().size() < characters) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void BenchWindow::NotifyIconCalled(ui::NotifyIconAction action, const ui::NotifyIconRecord& record) {
  std::lock_guard lock(mutex_);
  if (action == ui::NotifyIconAction::Add) window_ = record.owner;
  title_ = std::u16string(record.tip.data());
  changed_.notify_all();
}

void BenchWindow::MoveClock() {
  auto moved = Clock::now();
  std::unique_lock lock(mutex_);
  while (!changed_.wait_for(lock, std::chrono::milliseconds(5), [&] { return closing_; })) {
    const auto now = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - moved);
    // Adds the whole milliseconds handed on, not `now`, so the fraction carries over: after 5.7
    // ms, 5 are passed on and 0.7 count towards the next round.
    moved += elapsed;
    // NotifyIconCalled takes the same mutex, so it must be free while the clock moves.
    lock.unlock();
    system_.advanceClock(elapsed);
    lock.lock();
  }
}

}  // namespace orvex
