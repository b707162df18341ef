#include "tests/connection/ConnectionWindowDriver.h"

#include <stdexcept>

#include "connection/COrvexGUIDlg.h"
#include "connection/LogBox.h"
#include "platform/CodePage.h"
#include "platform/ui/headless/UserActions.h"
#include "resources/resource.h"
#include "tests/support/ObservedWindowSystem.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using platform::headless::HeadlessWindowSystem;

class TestWindows final : private WindowSystemObserver {
 public:
  static TestWindows& Instance() {
    static TestWindows windows;
    return windows;
  }

  HeadlessWindowSystem& Headless() { return headless_; }

  // Null unregisters the driver; registering a second one while another is set throws.
  void Watch(ConnectionWindowDriver* driver) {
    std::lock_guard lock(mutex_);
    if (driver && watcher_) throw std::logic_error("one connection window at a time");
    watcher_ = driver;
  }

 private:
  TestWindows() = default;

  void NotifyIconCalled(ui::NotifyIconAction action, const ui::NotifyIconRecord& record) override {
    std::lock_guard lock(mutex_);
    if (watcher_) watcher_->IconCalled(action, record);
  }
  void BroughtToForeground(ui::WindowHandle, bool) override {
    ConnectionWindowDriver* watcher = nullptr;
    {
      std::lock_guard lock(mutex_);
      watcher = watcher_;
    }
    // Unlocked: the watcher may keep the window's thread here a while.
    if (watcher) watcher->BroughtToFront();
  }
  std::optional<int> MessageBoxShown(ui::WindowHandle, std::u16string_view text, std::u16string_view caption,
                                     std::uint32_t style) override {
    std::lock_guard lock(mutex_);
    if (watcher_) watcher_->BoxShown({std::u16string(text), std::u16string(caption), style});
    return std::nullopt;
  }

  HeadlessWindowSystem headless_;
  ObservedWindowSystem observed_{headless_, *this};
  ui::UseWindowSystem use_{observed_};
  std::mutex mutex_;
  ConnectionWindowDriver* watcher_ = nullptr;
};

}  // namespace

HeadlessWindowSystem& ConnectionWindowDriver::System() { return TestWindows::Instance().Headless(); }

ConnectionWindowDriver::ConnectionWindowDriver(std::u16string name, std::u16string folder)
    : name_(std::move(name)), folder_(std::move(folder)) {
  TestWindows::Instance().Watch(this);
  thread_ = std::thread([this] {
    COrvexGUIDlg window(
        name_,
        [&](WindowHandle) {
          std::lock_guard lock(mutex_);
          output_ = window.NewRunnerSink();
        },
        folder_);
    const ui::DialogResult result = window.DoModal();
    std::lock_guard lock(mutex_);
    result_ = result;
    changed_.notify_all();
  });
  // The sink is made while the window initialises, before its loop runs.
  window_ = System().WaitForDialog(IDD_ORVEXGUI_DIALOG, kWindowPatience);
}

ConnectionWindowDriver::~ConnectionWindowDriver() {
  // The result is read under the lock, but Destroy runs outside it, because the window's last icon
  // calls need the same mutex to be recorded.
  bool ended;
  {
    std::lock_guard lock(mutex_);
    ended = result_.has_value();
  }
  if (!ended) Destroy();
  // Joined before unregistering, so that callbacks from the window's thread still find a live
  // driver. A window held in front must have been let go by now, or this waits forever.
  thread_.join();
  TestWindows::Instance().Watch(nullptr);
}

// --- the user ---

bool ConnectionWindowDriver::Click(int id) { return platform::headless::Click(System(), window_, id); }

bool ConnectionWindowDriver::Type(int id, const std::u16string& text) {
  return platform::headless::Type(System(), window_, id, text);
}

bool ConnectionWindowDriver::Connect(const std::u16string& server, const std::u16string& user,
                                     const std::u16string& password) {
  return Type(IDC_SERVER, server) && Type(IDC_USER, user) && Type(IDC_PASSWORD, password) && Click(ui::CommandId::Ok);
}

void ConnectionWindowDriver::DeliverLine(std::string_view line) { DeliverRead({&line, 1}); }

void ConnectionWindowDriver::DeliverRead(std::span<const std::string_view> lines) {
  std::shared_ptr<RunnerSink> output;
  {
    std::lock_guard lock(mutex_);
    output = output_;
  }
  output->OnLines(lines);
}

bool ConnectionWindowDriver::Tray(ui::TrayEvent event) {
  if (!System().PostTrayEvent(window_, 0, event)) return false;
  System().Flush(window_);
  return true;
}

bool ConnectionWindowDriver::Notice(ui::NoticeId notice) {
  if (!System().PostNotice(window_, notice)) return false;
  System().Flush(window_);
  return true;
}

void ConnectionWindowDriver::Destroy() { System().EndDialog(window_, ui::CommandId::Cancel); }

// Takes effect the next time the window is brought to the front. A test calls this, causes that
// move, waits with WaitUntilWindowHeld, and finally calls LetWindowGo.
void ConnectionWindowDriver::HoldWindowInFront() {
  std::lock_guard lock(mutex_);
  holdInFront_ = true;
}

bool ConnectionWindowDriver::WaitUntilWindowHeld() {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, kWindowPatience, [&] { return heldInFront_; });
}

void ConnectionWindowDriver::LetWindowGo() {
  std::lock_guard lock(mutex_);
  holdInFront_ = false;
  changed_.notify_all();
}

// --- waiting ---

std::optional<ConnectionWindowDriver::IconCall> ConnectionWindowDriver::WaitForState(ConnectionState state) {
  // A state is recognised by the window title that was recorded with the icon call.
  const std::u16string title = TitleOf(state);
  return WaitForStateShowing([&](const IconCall& call) { return call.title == title; });
}

std::optional<ConnectionWindowDriver::IconCall> ConnectionWindowDriver::WaitForNextState() {
  return WaitForStateShowing([](const IconCall&) { return true; });
}

template <typename Wanted>
std::optional<ConnectionWindowDriver::IconCall> ConnectionWindowDriver::WaitForStateShowing(Wanted wanted) {
  std::optional<IconCall> seen;
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, kWindowPatience, [&] {
    for (std::size_t i = statesSeen_; i < iconCalls_.size(); ++i) {
      if (iconCalls_[i].action != ui::NotifyIconAction::Delete && wanted(iconCalls_[i])) {
        statesSeen_ = i + 1;
        seen = iconCalls_[i];
        return true;
      }
    }
    return false;
  });
  lock.unlock();
  if (seen) Sync();
  return seen;
}

bool ConnectionWindowDriver::WaitForMessageBoxes(std::size_t count) {
  std::unique_lock lock(mutex_);
  // Counts the boxes since the window was made, not since the last wait.
  return changed_.wait_for(lock, kWindowPatience, [&] { return boxes_.size() >= count; });
}

std::optional<ui::DialogResult> ConnectionWindowDriver::WaitForEnd() {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, kWindowPatience, [&] { return result_.has_value(); });
  return result_;
}

// A call that does nothing: once the window's thread has run it, the window
// has finished with whatever it was doing before.
// A window that is gone has nothing left to finish.
void ConnectionWindowDriver::Sync() {
  [[maybe_unused]] const bool ran = System().SendCall(window_, [] {});
}

// --- what the window shows ---

std::optional<ConnectionWindowDriver::WindowState> ConnectionWindowDriver::State(int id) const {
  return System().State(System().DialogItem(window_, id));
}

std::optional<ConnectionWindowDriver::WindowState> ConnectionWindowDriver::WindowStateNow() const {
  return System().State(window_);
}

std::u16string ConnectionWindowDriver::Title() const {
  const auto state = WindowStateNow();
  // A window that is gone gives an empty text, just like one without a title.
  return state ? state->text : std::u16string();
}

std::u16string ConnectionWindowDriver::Text(int id) const {
  const auto state = State(id);
  return state ? state->text : std::u16string();
}

std::u16string ConnectionWindowDriver::Log() const {
  // The output lines handled so far reach the log box when its batch timer
  // comes.
  System().AdvanceClock(std::chrono::milliseconds(LogBox::kLongestIntervalMs));
  return Text(IDC_LOG);
}

bool ConnectionWindowDriver::Enabled(int id) const {
  const auto state = State(id);
  return state && state->enabled;
}

bool ConnectionWindowDriver::Visible() const {
  const auto state = WindowStateNow();
  return state && state->visible;
}

bool ConnectionWindowDriver::InFront() const { return System().ForegroundWindow() == window_; }

std::vector<ConnectionWindowDriver::IconCall> ConnectionWindowDriver::IconCalls() const {
  std::lock_guard lock(mutex_);
  return iconCalls_;
}

std::vector<ConnectionWindowDriver::MessageBox> ConnectionWindowDriver::MessageBoxes() const {
  std::lock_guard lock(mutex_);
  return boxes_;
}

std::u16string ConnectionWindowDriver::TitleOf(ConnectionState state) const {
  return FormatText(StateInfo(state).title, name_);
}

std::string ConnectionWindowDriver::Describe() const {
  using platform::WideToNarrow;
  std::string text = "title: " + WideToNarrow(Title()) + "\nbutton: " + WideToNarrow(Text(ui::CommandId::Ok)) +
                     (Enabled(ui::CommandId::Ok) ? "" : " (disabled)") + "\n";
  for (const MessageBox& box : MessageBoxes())
    text += "box: " + WideToNarrow(box.caption) + ": " + WideToNarrow(box.text) + "\n";
  return text + "log:\n" + WideToNarrow(Log());
}

void ConnectionWindowDriver::IconCalled(ui::NotifyIconAction action, const ui::NotifyIconRecord& record) {
  HeadlessWindowSystem& system = System();
  const auto window = system.State(record.owner);
  const auto button = system.State(system.DialogItem(record.owner, ui::CommandId::Ok));
  const auto log = system.State(system.DialogItem(record.owner, IDC_LOG));
  if (!window || !button || !log) return;
  const IconCall call{action,       record,          window->text, window->bigIcon, window->smallIcon,
                      button->text, button->enabled, log->text,    window->visible};
  std::lock_guard lock(mutex_);
  iconCalls_.push_back(call);
  changed_.notify_all();
}

// Keeps the calling thread here while a hold is set; without one it returns at once.
void ConnectionWindowDriver::BroughtToFront() {
  std::unique_lock lock(mutex_);
  if (!holdInFront_) return;
  heldInFront_ = true;
  changed_.notify_all();
  // Waiting releases mutex_, so the test can still read the records and call LetWindowGo.
  changed_.wait(lock, [&] { return !holdInFront_; });
  heldInFront_ = false;
}

void ConnectionWindowDriver::BoxShown(const MessageBox& box) {
  std::lock_guard lock(mutex_);
  boxes_.push_back(box);
  changed_.notify_all();
}

}  // namespace orvex
