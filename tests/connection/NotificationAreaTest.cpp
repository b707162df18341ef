// The connection window after the shell has restarted and lost its icon,
// on every window system of the build: the window adds the icon again as
// its state shows it now. Under wine the real shell is made to forget the
// icon and the test broadcasts the message a restarted Explorer sends; the
// window's answer reaches the real notification area, which then knows the
// icon again.
#include <gtest/gtest.h>

#include "connection/StateIcon.h"
#include "tests/connection/LogWindow.h"
#include "tests/support/ShellRestart.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using log_window::LogWindow;
using log_window::Shown;

class NotificationAreaTest : public testing::TestWithParam<WindowSystemCase> {};

TEST_P(NotificationAreaTest, RestartedShellGetsTheIconOfTheCurrentStateAgain) {
  WindowTestFolder folder;
  folder.WriteConnection("wait\n");
  LogWindow window(GetParam(), folder);
  ASSERT_TRUE(window.Opened());
  // Connected: the window hides, only the icon is left to the user.
  window.SendLine("Initialization Sequence Completed");
  const std::vector<Shown> before = window.Shows();
  ASSERT_FALSE(before.empty());
  const Shown connected = before.back();
  ASSERT_EQ(connected.title, FormatText(TextId::TitleConnected, folder.Name()));
  ASSERT_FALSE(window.Visible());

  ASSERT_TRUE(RestartNotificationArea(window.Windows(), connected.record));
  const auto added = window.WaitForShown(before.size());
  ASSERT_TRUE(added) << "the icon was not added again";
  EXPECT_EQ(added->action, ui::NotifyIconAction::Add);
  // The connected icon and text, without the balloon that announced them.
  EXPECT_EQ(added->record, StateIconRecord(connected.record.owner, connected.record.icon, connected.title, false));
  EXPECT_TRUE(window.Windows().System().NotifyIcon(ui::NotifyIconAction::Modify, added->record))
      << "the notification area does not know the icon";
  EXPECT_FALSE(window.Visible());
}

INSTANTIATE_TEST_SUITE_P(Systems, NotificationAreaTest, testing::ValuesIn(WindowSystemCases()), CaseName());

}  // namespace

}  // namespace orvex
