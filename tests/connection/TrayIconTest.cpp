// The notification-area icon: which of its events bring the window
// forward, what the mouse and the keyboard do to it, how it comes back
// after the shell restarts, and how its texts are cut for a long
// connection name.
#include <gtest/gtest.h>

#include <string>

#include "connection/StateIcon.h"
#include "platform/ui/headless/UserActions.h"
#include "resources/resource.h"
#include "tests/connection/WindowTestFolder.h"
#include "tests/support/NamedCase.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;

struct TrayEventCase : NamedCase {
  ui::TrayEvent event;
  bool shows;
};

class TrayEventTest : public testing::TestWithParam<TrayEventCase> {};

TEST_P(TrayEventTest, ShowsAHiddenWindowOnlyForPressesAndSelection) {
  WindowTestFolder folder;
  ConnectionWindowDriver window(folder.Name(), folder.Folder());
  ASSERT_TRUE(window.Opened());
  ConnectionWindowDriver::System().Show(window.Window(), ui::ShowCommand::Hide);

  EXPECT_TRUE(window.Tray(GetParam().event));
  EXPECT_EQ(window.Visible(), GetParam().shows);
  EXPECT_EQ(window.InFront(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Events, TrayEventTest,
                         testing::Values(TrayEventCase{{"ContextMenu"}, ui::TrayEvent::ContextMenu, true},
                                         TrayEventCase{{"LeftButtonDown"}, ui::TrayEvent::LeftButtonDown, true},
                                         TrayEventCase{{"RightButtonDown"}, ui::TrayEvent::RightButtonDown, true},
                                         TrayEventCase{{"Selected"}, ui::TrayEvent::Select, true},
                                         TrayEventCase{{"SelectedWithKeyboard"}, ui::TrayEvent::KeySelect, true},
                                         TrayEventCase{{"MouseMove"}, ui::TrayEvent::MouseMove, false},
                                         TrayEventCase{{"LeftButtonUp"}, ui::TrayEvent::LeftButtonUp, false},
                                         TrayEventCase{{"LeftDoubleClick"}, ui::TrayEvent::LeftDoubleClick, false},
                                         TrayEventCase{{"RightButtonUp"}, ui::TrayEvent::RightButtonUp, false},
                                         TrayEventCase{{"BalloonShown"}, ui::TrayEvent::BalloonShown, false},
                                         TrayEventCase{{"BalloonClicked"}, ui::TrayEvent::BalloonClicked, false},
                                         TrayEventCase{{"BalloonTimedOut"}, ui::TrayEvent::BalloonTimedOut, false},
                                         TrayEventCase{{"Other"}, ui::TrayEvent::Other, false}),
                         CaseName());

using platform::headless::IconInput;

// There is no expected result here, since each input listed below must bring the window forward.
struct IconInputCase : NamedCase {
  IconInput input;
};

class IconInputTest : public testing::TestWithParam<IconInputCase> {};

// The keyboard reaches the icon like the mouse: selecting it with Space or
// Enter, or asking for its menu with the context-menu key, shows the window.
TEST_P(IconInputTest, BringsTheHiddenWindowForward) {
  WindowTestFolder folder;
  ConnectionWindowDriver window(folder.Name(), folder.Folder());
  ASSERT_TRUE(window.Opened());
  ConnectionWindowDriver::System().Show(window.Window(), ui::ShowCommand::Hide);

  ASSERT_TRUE(platform::headless::UseNotifyIcon(ConnectionWindowDriver::System(), window.Window(), GetParam().input));
  EXPECT_TRUE(window.Visible());
  EXPECT_TRUE(window.InFront());
}

INSTANTIATE_TEST_SUITE_P(Inputs, IconInputTest,
                         testing::Values(IconInputCase{{"LeftClick"}, IconInput::LeftClick},
                                         IconInputCase{{"RightClick"}, IconInput::RightClick},
                                         IconInputCase{{"KeySelect"}, IconInput::KeySelect},
                                         IconInputCase{{"MenuKey"}, IconInput::MenuKey}),
                         CaseName());

// `connect` tells whether the test clicks Connect first; `state` is then the state to wait for,
// and in both cases the one whose icon and title the restored icon must carry.
struct RestartCase : NamedCase {
  bool connect;
  ConnectionState state;
};

class ShellRestartTest : public testing::TestWithParam<RestartCase> {};

// The restarted shell has lost the icon; the window adds it again as the
// state shows it now, without a balloon, and the icon works again.
TEST_P(ShellRestartTest, IconComesBackShowingTheCurrentState) {
  WindowTestFolder folder;
  folder.WriteConnection("put Initialization Sequence Completed\\n\nwait\n");
  ConnectionWindowDriver window(folder.Name(), folder.Folder());
  ASSERT_TRUE(window.Opened());
  if (GetParam().connect) {
    ASSERT_TRUE(window.Click(ui::CommandId::Ok));
    ASSERT_TRUE(window.WaitForState(GetParam().state));
  }
  window.Sync();
  auto& system = ConnectionWindowDriver::System();
  const bool visible = window.Visible();

  system.RecreateNotificationArea();
  system.Flush(window.Window());
  const auto icon = system.NotifyIconOf(window.Window());
  ASSERT_TRUE(icon) << "the icon was not added again";
  const ui::IconHandle stateIcon = system.LoadIconResource(StateInfo(GetParam().state).icon).smallIcon;
  EXPECT_EQ(*icon, StateIconRecord(window.Window(), stateIcon, window.TitleOf(GetParam().state), false));
  EXPECT_EQ(window.IconCalls().back().action, ui::NotifyIconAction::Add);
  EXPECT_EQ(window.Visible(), visible) << "the window itself stays as it was";

  ASSERT_TRUE(platform::headless::UseNotifyIcon(system, window.Window(), IconInput::KeySelect));
  EXPECT_TRUE(window.Visible());
}

INSTANTIATE_TEST_SUITE_P(States, ShellRestartTest,
                         testing::Values(RestartCase{{"Idle"}, false, ConnectionState::Idle},
                                         RestartCase{{"ConnectedAndHidden"}, true, ConnectionState::Connected}),
                         CaseName());

TEST(StateIconRecordTest, TextsAreCutWhereTheirFieldsEnd) {
  const std::u16string title(300, u'x');
  const ui::NotifyIconRecord record =
      StateIconRecord(static_cast<ui::WindowHandle>(0x42), ui::IconHandle::None, title, true);
  EXPECT_EQ(ui::RecordText(record.tip), title.substr(0, 127));
  EXPECT_EQ(ui::RecordText(record.info), title.substr(0, 255));
  EXPECT_EQ(ui::RecordText(record.infoTitle), title.substr(0, 63));
  EXPECT_EQ(record.timeout, 15000u);
  EXPECT_EQ(record.flags, ui::NotifyIconFlag::Message | ui::NotifyIconFlag::Icon | ui::NotifyIconFlag::Tip |
                              ui::NotifyIconFlag::Info);
}

TEST(StateIconRecordTest, WithoutBalloonOnlyTheTooltipIsSet) {
  const ui::NotifyIconRecord record =
      StateIconRecord(static_cast<ui::WindowHandle>(0x42), ui::IconHandle::None, u"Orvex - a", false);
  ui::NotifyIconRecord expected;
  expected.owner = static_cast<ui::WindowHandle>(0x42);
  expected.flags = ui::NotifyIconFlag::Message | ui::NotifyIconFlag::Icon | ui::NotifyIconFlag::Tip;
  ui::SetRecordText(expected.tip, u"Orvex - a");
  EXPECT_EQ(record, expected);
}

TEST(LongConnectionNameTest, TitleIsWholeWhileTooltipAndBalloonTitleAreCut) {
  WindowTestFolder folder;
  const std::u16string name(200, u'n');
  folder.WriteFile(name + u".ovpn", "#Orvex Customized 10.0.0.1 993\r\nexit 0\n");
  folder.WriteFile(name + u".pass", "alice\r\npw\r\n");
  ConnectionWindowDriver window(name, folder.Folder());
  ASSERT_TRUE(window.Opened());
  ASSERT_TRUE(window.Click(ui::CommandId::Ok));
  const auto shown = window.WaitForState(ConnectionState::Disconnected);
  ASSERT_TRUE(shown);

  const std::u16string title = u"Orvex - " + name + u" is Disconnected";
  EXPECT_EQ(window.Title(), title);
  const ui::NotifyIconRecord& record = shown->record;
  EXPECT_EQ(ui::RecordText(record.tip), title.substr(0, 127));
  EXPECT_EQ(ui::RecordText(record.infoTitle), title.substr(0, 63));
  EXPECT_EQ(ui::RecordText(record.info), title);
}

}  // namespace

}  // namespace orvex
