// The connection window when the user's session ends (sign-off, shut-down)
// or an installer's Restart Manager closes the program, on every window
// system of the build: the child is told to end through its exit event
// before the session's end has been answered, and ends by itself; the
// window waits a bounded time for it, removes its icon and closes. Under
// wine the real window gets WM_QUERYENDSESSION and WM_ENDSESSION with
// ENDSESSION_CLOSEAPP, as the Restart Manager sends them.
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"
#include "platform/NamedEvent.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Wait.h"
#include "tests/connection/LogWindow.h"
#include "tests/support/SessionEnd.h"
#include "tests/support/UniqueName.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using log_window::LogWindow;
using log_window::Shown;

constexpr const char* kConnected = "Initialization Sequence Completed";
constexpr auto kPatienceMs = static_cast<std::uint32_t>(std::chrono::milliseconds(kWindowPatience).count());

class SessionEndTest : public testing::TestWithParam<WindowSystemCase> {
 protected:
  // Opens the window of a connection whose child plays `script`.
  std::unique_ptr<LogWindow> Open(const std::string& script) {
    folder_.WriteConnection(script);
    return std::make_unique<LogWindow>(GetParam(), folder_);
  }
  // Connects, and waits until the window shows the child running,
  // connected.
  void Connect(LogWindow& window) {
    const std::size_t before = window.Shows().size();
    window.Click(ui::CommandId::Ok);
    const auto connecting = window.WaitForShown(before);
    ASSERT_TRUE(connecting) << "Connect did not start the child";
    ASSERT_EQ(connecting->title, FormatText(TextId::TitleConnecting, folder_.Name()));
    window.SendLine(kConnected);
    ASSERT_EQ(window.Shows().back().title, FormatText(TextId::TitleConnected, folder_.Name()));
  }

  WindowTestFolder folder_;
};

TEST_P(SessionEndTest, ConnectedChildIsToldToEndBeforeTheAnswerAndEndsByItself) {
  const std::u16string toldName = UniqueWideName("session-end-told");
  // Held here, so that it outlives the child that sets it.
  const platform::NamedEvent told(toldName);
  const auto opened = Open("onexit " + platform::WideToNarrow(toldName) + "\nwait\n");
  LogWindow& window = *opened;
  ASSERT_TRUE(window.Opened());
  ASSERT_NO_FATAL_FAILURE(Connect(window));
  const platform::NamedEvent exitEvent(FormatText(TextId::ExitEventName, folder_.Name()));
  ASSERT_FALSE(exitEvent.Wait(0));

  ASSERT_TRUE(EndSession(window.Windows(), window.Handle())) << "the window refused to let the session end";
  // Set before the end was answered: the program may be ended at any
  // moment after that.
  EXPECT_TRUE(exitEvent.Wait(0)) << "the child was not told to end";
  EXPECT_TRUE(told.Wait(kPatienceMs)) << "the child did not end through its exit event";
  const Shown last = window.Shows().back();
  EXPECT_EQ(last.action, ui::NotifyIconAction::Delete);
  EXPECT_FALSE(window.Windows().System().NotifyIcon(ui::NotifyIconAction::Modify, last.record))
      << "the icon is still there";
  EXPECT_TRUE(window.WaitForEnd()) << "the window did not close";
}

// A child stuck in its own clean-up does not keep the session waiting: the
// window waits a few seconds, not the minutes its own end gives the child.
TEST_P(SessionEndTest, ChildThatDoesNotEndDoesNotHoldTheSessionsEnd) {
  const std::u16string goName = UniqueWideName("session-end-go");
  platform::NamedEvent go(goName);
  const auto opened = Open("deaf\nawait " + platform::WideToNarrow(goName) + "\n");
  LogWindow& window = *opened;
  ASSERT_TRUE(window.Opened());
  // However the test ends, the child is let go.
  const ScopeExit letGo([&go] { go.Set(); });
  ASSERT_NO_FATAL_FAILURE(Connect(window));

  ASSERT_TRUE(EndSession(window.Windows(), window.Handle()));
  EXPECT_TRUE(window.WaitForEnd()) << "the window did not close";
}

TEST_P(SessionEndTest, IdleWindowRemovesItsIconAndCloses) {
  const auto opened = Open("wait\n");
  LogWindow& window = *opened;
  ASSERT_TRUE(window.Opened());
  ASSERT_TRUE(EndSession(window.Windows(), window.Handle()));
  const Shown last = window.Shows().back();
  EXPECT_EQ(last.action, ui::NotifyIconAction::Delete);
  EXPECT_FALSE(window.Windows().System().NotifyIcon(ui::NotifyIconAction::Modify, last.record));
  EXPECT_TRUE(window.WaitForEnd());
}

INSTANTIATE_TEST_SUITE_P(Systems, SessionEndTest, testing::ValuesIn(WindowSystemCases()), CaseName());

}  // namespace

}  // namespace orvex
