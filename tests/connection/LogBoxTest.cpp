// The connection log under a flood of output lines, on each window system
// of the build: the lines reach the log box in batches, every one of them
// and in order; the state still moves with each line as it comes; the
// window's own lines, a new Connect and the window's end all come after the
// pending lines.
//
// The in-memory window system fires the batch timer only when a test moves
// its clock, so there a test knows which lines are pending; the real one
// fires it by itself, and a test waits until the log box shows the last
// line it sent.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "connection/COrvexGUIDlg.h"
#include "connection/ConnectionState.h"
#include "connection/LogBox.h"
#include "platform/CodePage.h"
#include "platform/SystemErrorText.h"
#include "platform/ui/EditControl.h"
#include "resources/resource.h"
#include "tests/connection/LogWindow.h"
#include "tests/connection/WindowTestFolder.h"
#include "tests/support/ObservedWindowSystem.h"
#include "tests/support/WindowSystemCases.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using std::chrono::milliseconds;

constexpr const char* kConnected = "Initialization Sequence Completed";
constexpr const char* kRestarting = "SIGUSR1[soft,ping-restart] received, process restarting";
constexpr milliseconds kBatchInterval{LogBox::kBatchIntervalMs};
using log_window::kLongestInterval;
using log_window::LogLine;
using log_window::LogWindow;
using log_window::Shown;

std::string NumberedLine(int number) {
  return "Sat Jan  6 12:00:00 2024 TLS: tls_multi_process: session promoted, line " + std::to_string(number);
}

class LogBoxTest : public testing::TestWithParam<WindowSystemCase> {
 protected:
  void SetUp() override {
    folder_.WriteConnection("wait\n");
    window_ = std::make_unique<LogWindow>(GetParam(), folder_);
    ASSERT_TRUE(window_->Opened());
  }

  // Sends lines `first` to `last` and gives them as the log shows them.
  std::u16string SendLines(int first, int last) const {
    std::u16string logged;
    for (int number = first; number <= last; ++number) {
      window_->SendLine(NumberedLine(number));
      logged += LogLine(NumberedLine(number));
    }
    return logged;
  }

  std::u16string Title(ConnectionState state) const { return FormatText(StateInfo(state).title, folder_.Name()); }

  WindowTestFolder folder_;
  std::unique_ptr<LogWindow> window_;
};

TEST_P(LogBoxTest, LinesFasterThanTheBatchIntervalAllReachTheLogInOrder) {
  const std::u16string start = window_->StartLog();
  const std::u16string first = SendLines(1, 3000);
  if (auto* headless = window_->Headless()) {
    EXPECT_EQ(window_->LogBoxNow(), start) << "the lines wait for the batch timer";
    headless->AdvanceClock(kBatchInterval - milliseconds(1));
    EXPECT_EQ(window_->LogBoxNow(), start);
    const int replacements = window_->Replacements();
    const int scrolls = window_->Scrolls();
    headless->AdvanceClock(kLongestInterval);
    EXPECT_EQ(window_->Replacements() - replacements, 1) << "one replace-selection for the whole batch";
    EXPECT_EQ(window_->Scrolls() - scrolls, 1) << "the caret is scrolled into view once a batch";
    EXPECT_EQ(headless->LiveTimerCount(), 0) << "no timer runs while nothing is pending";
  }
  EXPECT_EQ(window_->LogOnceItShows(NumberedLine(3000)), start + first);

  // The next burst starts a new batch.
  const std::u16string second = SendLines(3001, 3010);
  EXPECT_EQ(window_->LogOnceItShows(NumberedLine(3010)), start + first + second);
  if (auto* headless = window_->Headless()) {
    const auto log = headless->State(window_->LogBoxHandle());
    ASSERT_TRUE(log);
    const int end = static_cast<int>(log->text.size());
    EXPECT_EQ(log->selStart, end) << "the caret ends after the newest line";
    EXPECT_EQ(log->selEnd, end);
  }
}

TEST_P(LogBoxTest, WindowsOwnLineFollowsThePendingLines) {
  window_->SendLine(kConnected);
  const std::u16string pending = SendLines(1, 20);
  // Disconnect, written at once: no batch timer needed to see it.
  window_->Click(ui::CommandId::Ok);
  const std::vector<Shown> shows = window_->Shows();
  ASSERT_FALSE(shows.empty());
  EXPECT_EQ(shows.back().title, Title(ConnectionState::Disconnecting));
  EXPECT_TRUE(shows.back().log.ends_with(LogLine(kConnected) + pending + LoadText(TextId::LogDisconnectClicked)))
      << platform::WideToNarrow(shows.back().log);
}

TEST_P(LogBoxTest, ConnectStartsTheLogAfterEveryPendingLine) {
  folder_.RemoveExecutable();
  SendLines(1, 50);
  window_->Click(ui::CommandId::Ok);
  const std::string after = "a line after the new start";
  window_->SendLine(after);
  const std::u16string log = window_->LogOnceItShows(after);
  EXPECT_EQ(window_->MessageBoxes(), 0);
  EXPECT_TRUE(log.starts_with(FormatText(TextId::LogConnectClicked, folder_.Name(), u"Customized", kServer, kUser)))
      << platform::WideToNarrow(log);
  EXPECT_TRUE(log.ends_with(FormatText(TextId::LogRunFailed, platform::kErrorFileNotFound,
                                       platform::SystemErrorText(platform::kErrorFileNotFound)) +
                            LogLine(after)))
      << platform::WideToNarrow(log);
  EXPECT_EQ(log.find(u"line 1\r\n"), log.npos) << "a line of the old log came after the new start";
}

TEST_P(LogBoxTest, DestroyingTheWindowWithPendingLinesLosesNone) {
  const std::u16string pending = SendLines(1, 200);
  ASSERT_TRUE(window_->Close());
  const std::vector<Shown> shows = window_->Shows();
  ASSERT_FALSE(shows.empty());
  // The notification-area icon goes last, when the window is being
  // destroyed: the log box holds every line then.
  EXPECT_EQ(shows.back().action, ui::NotifyIconAction::Delete);
  EXPECT_EQ(shows.back().log, window_->StartLog() + pending);
  if (auto* headless = window_->Headless()) {
    EXPECT_EQ(headless->LiveTimerCount(), 0);
  }
}

// One read of many lines logs as the same lines handed over one by one: a
// line with a NUL byte shows up to it (the phrase after it counts for
// nothing) and the lines after it whole, and a line far longer than a read
// of the pipe whole.
TEST_P(LogBoxTest, OneReadLogsAsItsLinesOneByOne) {
  std::vector<std::string> lines;
  for (int number = 1; number <= 50; ++number) lines.push_back(NumberedLine(number));
  lines[20] = std::string("before the NUL") + '\0' + kConnected;
  lines[30] = "long " + std::string(5000, 'y');
  const std::vector<std::string_view> read(lines.begin(), lines.end());
  std::u16string logged;
  for (const std::string& line : lines) logged += LogLine(line.substr(0, line.find('\0')));
  const std::size_t shownBefore = window_->Shows().size();

  for (const std::string& line : lines) window_->SendLine(line);
  EXPECT_EQ(window_->LogOnceItShows(lines.back()), window_->StartLog() + logged);
  // A line between the two, so that the real window system's wait knows
  // when the read has reached the log box.
  const std::string between = "between the two";
  window_->SendLine(between);
  const std::u16string before = window_->LogOnceItShows(between);

  window_->SendRead(read);
  const std::u16string log = window_->LogOnceItShows(lines.back());
  ASSERT_TRUE(log.starts_with(before));
  EXPECT_EQ(log.substr(before.size()), logged);
  EXPECT_EQ(window_->Shows().size(), shownBefore) << "the phrase after the NUL moved the state";
}

INSTANTIATE_TEST_SUITE_P(Systems, LogBoxTest, testing::ValuesIn(WindowSystemCases()), CaseName());

// A burst of lines, all handled before the batch reaches the log box.
struct Burst : NamedCase {
  std::vector<std::string> lines;
  // The states shown, in order, each with its balloon.
  std::vector<ConnectionState> states;
  bool hidden;
};

const Burst kBursts[] = {
    {{"ConnectedThenRestarting"},
     {"opening", kConnected, kRestarting, "resolving"},
     {ConnectionState::Connected, ConnectionState::Reconnecting},
     true},
    {{"RestartingThenConnected"},
     {kRestarting, "resolving", kConnected},
     {ConnectionState::Reconnecting, ConnectionState::Connected},
     true},
    {{"RestartingTwice"},
     {kRestarting, kRestarting},
     {ConnectionState::Reconnecting, ConnectionState::Reconnecting},
     false},
    {{"BothPhrasesInOneLine"},
     {"Initialization Sequence Completed after process restarting", "up"},
     {ConnectionState::Connected},
     true},
    {{"NoPhrase"}, {"one", "two", "three"}, {}, false},
};

class BurstTest : public testing::TestWithParam<std::tuple<WindowSystemCase, Burst>> {};

TEST_P(BurstTest, EveryLineMovesTheStateAsItComes) {
  const auto& [windowSystem, burst] = GetParam();
  WindowTestFolder folder;
  LogWindow window(windowSystem, folder);
  ASSERT_TRUE(window.Opened());
  const std::size_t shownBefore = window.Shows().size();
  std::u16string logged = window.StartLog();
  for (const std::string& line : burst.lines) {
    window.SendLine(line);
    logged += LogLine(line);
  }

  const std::vector<Shown> shows = window.Shows();
  ASSERT_EQ(shows.size(), shownBefore + burst.states.size());
  for (std::size_t i = 0; i < burst.states.size(); ++i) {
    const Shown& shown = shows[shownBefore + i];
    EXPECT_EQ(shown.action, ui::NotifyIconAction::Modify);
    EXPECT_EQ(shown.title, FormatText(StateInfo(burst.states[i]).title, folder.Name())) << "state " << i;
    EXPECT_TRUE(shown.balloon) << "state " << i;
  }
  EXPECT_EQ(window.Visible(), !burst.hidden);
  EXPECT_EQ(window.LogOnceItShows(burst.lines.back()), logged);
}

INSTANTIATE_TEST_SUITE_P(Systems, BurstTest,
                         testing::Combine(testing::ValuesIn(WindowSystemCases()), testing::ValuesIn(kBursts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace

}  // namespace orvex
