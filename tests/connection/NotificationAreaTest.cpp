// The connection window after the shell has restarted and lost its icon,
// on every window system of the build: the window adds the icon again as
// its state shows it now; and an icon the shell already has counts as
// added. Under wine the real shell is made to forget the
// icon and the test broadcasts the message a restarted Explorer sends; the
// window's answer reaches the real notification area, which then knows the
// icon again.
#include <gtest/gtest.h>

#include "connection/StateIcon.h"
#include "connection/TrayIcon.h"
#include "resources/resource.h"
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

// A shell whose answer to an add came too late may have made the add all
// the same; a second add of the same icon then fails, on the real shell as
// in the in-memory one, and the modify that follows finds the icon there.
// The icon is then the window's, and its delete removes it.
TEST_P(NotificationAreaTest, IconTheShellAlreadyHasCountsAsAdded) {
  CaseWindowSystem windows(GetParam());
  RunInDialog(IDD_ORVEXGUI_DIALOG, [&](ui::Dialog& dialog) {
    const ui::IconHandle icon = ui::CurrentWindowSystem().LoadIconResource(IDI_IDLE).smallIcon;
    const ui::NotifyIconRecord taken = StateIconRecord(dialog.Handle(), icon, u"Orvex - taken", false);
    ASSERT_TRUE(windows.System().NotifyIcon(ui::NotifyIconAction::Add, taken));

    TrayIcon trayIcon(dialog);
    const ui::NotifyIconRecord shown = StateIconRecord(dialog.Handle(), icon, u"Orvex - shown", false);
    ASSERT_FALSE(windows.System().NotifyIcon(ui::NotifyIconAction::Add, shown)) << "the shell adds an icon twice";
    trayIcon.Show(ui::NotifyIconAction::Add, shown);
    EXPECT_TRUE(trayIcon.Shown()) << "the icon the shell has was not taken for the window's";
    if (auto* headless = windows.Headless()) {
      ASSERT_TRUE(headless->NotifyIconOf(dialog.Handle()));
      EXPECT_EQ(*headless->NotifyIconOf(dialog.Handle()), shown);
    }
    trayIcon.Show(ui::NotifyIconAction::Delete, shown);
    EXPECT_FALSE(trayIcon.Shown());
    EXPECT_FALSE(windows.System().NotifyIcon(ui::NotifyIconAction::Modify, shown)) << "the icon is still there";
  });
}

INSTANTIATE_TEST_SUITE_P(Systems, NotificationAreaTest, testing::ValuesIn(WindowSystemCases()), CaseName());

}  // namespace

}  // namespace orvex
