// Raw window messages sent or posted to a real dialog, as the shell, the
// controls and other processes send them, and the typed events its host
// gets from the Win32 window system's dialog procedure.
#include <gtest/gtest.h>

// shellapi.h (the NIN_ codes) needs windows.h first.
#include <windows.h>
#include <shellapi.h>

#include "platform/ui/win32/DialogProcedure.h"
#include "resources/resource.h"
#include "tests/platform/ui/win32/RecordingHost.h"
#include "tests/support/NamedCase.h"

namespace {

using platform::ui::CommandEvent;
namespace CommandId = platform::ui::CommandId;
using platform::ui::TrayEvent;
namespace win32 = platform::win32;

LPARAM ControlParam(HWND dialog, int id) { return reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)); }

TEST(DialogEventsTest, CommandsOfControlsMenusAndAcceleratorsAreTyped) {
  RecordingHost host([](HWND dialog) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_CONNECTIONS, LBN_SELCHANGE), ControlParam(dialog, IDC_CONNECTIONS));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_CONNECTIONS, LBN_DBLCLK), ControlParam(dialog, IDC_CONNECTIONS));
    // Code 1 of a button is no selection (BN_PAINT of an owner-drawn one).
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CommandId::Ok, 1), ControlParam(dialog, CommandId::Ok));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CommandId::Ok, BN_CLICKED), ControlParam(dialog, CommandId::Ok));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(40001, 0), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(40002, 1), 0);
    EndDialog(dialog, CommandId::Cancel);
  });
  EXPECT_EQ(host.Run(IDD_REMOVE_DIALOG), CommandId::Cancel);
  EXPECT_EQ(host.commands, (std::vector<RecordedCommand>{{IDC_CONNECTIONS, CommandEvent::SelectionChanged},
                                                         {IDC_CONNECTIONS, CommandEvent::Other},
                                                         {CommandId::Ok, CommandEvent::Other},
                                                         {CommandId::Ok, CommandEvent::Clicked},
                                                         {40001, CommandEvent::Clicked},
                                                         {40002, CommandEvent::Clicked}}));
  EXPECT_TRUE(host.destroyed);
}

TEST(DialogEventsTest, DropDownSelectionChangeIsTyped) {
  RecordingHost host([](HWND dialog) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PROTOCOL, CBN_SELCHANGE), ControlParam(dialog, IDC_PROTOCOL));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_SERVER, EN_CHANGE), ControlParam(dialog, IDC_SERVER));
    EndDialog(dialog, CommandId::Cancel);
  });
  host.Run(IDD_CREATE_DIALOG);
  EXPECT_EQ(host.commands, (std::vector<RecordedCommand>{{IDC_PROTOCOL, CommandEvent::SelectionChanged},
                                                         {IDC_SERVER, CommandEvent::Other}}));
}

// The icon's events follow the form of the version the shell took for the
// window's icon.
TEST(DialogEventsTest, IconEventsAreReadInTheFormOfTheIconsVersion) {
  RecordingHost host([](HWND dialog) {
    SendMessageW(dialog, win32::kIconCallbackMessage, 3, WM_LBUTTONUP);
    win32::SetIconInVersion4(dialog, true);
    SendMessageW(dialog, win32::kIconCallbackMessage, MAKEWPARAM(640, 1010), MAKELPARAM(NIN_KEYSELECT, 3));
    win32::SetIconInVersion4(dialog, false);
    SendMessageW(dialog, win32::kIconCallbackMessage, 3, WM_CONTEXTMENU);
    SendMessageW(dialog, win32::TaskbarCreatedMessage(), 0, 0);
    EndDialog(dialog, CommandId::Cancel);
  });
  host.Run(IDD_REMOVE_DIALOG);
  EXPECT_EQ(host.trayEvents,
            (std::vector<win32::IconEvent>{
                {3, TrayEvent::LeftButtonUp}, {3, TrayEvent::KeySelect}, {3, TrayEvent::ContextMenu}}));
  EXPECT_EQ(host.areaCreated, 1);
  EXPECT_TRUE(host.notices.empty()) << "the icon's callback is no notice";
}

// The session's end reaches the host once it is certain (WM_ENDSESSION
// with wParam TRUE), whatever its reason; the query is agreed to, and a
// session end that was called off is none.
TEST(DialogEventsTest, SessionEndIsTypedOnlyWhenTheSessionEnds) {
  LRESULT agreed = FALSE;
  RecordingHost host([&](HWND dialog) {
    agreed = SendMessageW(dialog, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP);
    SendMessageW(dialog, WM_ENDSESSION, FALSE, ENDSESSION_CLOSEAPP);
    SendMessageW(dialog, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
    SendMessageW(dialog, WM_ENDSESSION, TRUE, static_cast<LPARAM>(ENDSESSION_LOGOFF));
    SendMessageW(dialog, WM_ENDSESSION, TRUE, 0);
    EndDialog(dialog, CommandId::Cancel);
  });
  host.Run(IDD_REMOVE_DIALOG);
  EXPECT_NE(agreed, FALSE) << "the window keeps the session from ending";
  EXPECT_EQ(host.sessionEnds, 3);
  EXPECT_TRUE(host.commands.empty()) << "the session's end is no command";
}

// Posted as another process would: only WM_APP + n with both parameters 0
// is a notice, and notices come in the order they were posted.
TEST(DialogEventsTest, PostedNoticesArriveInOrderAndOthersAreNoNotices) {
  RecordingHost host([](HWND dialog) {
    PostMessageW(dialog, WM_APP + 10, 0, 1);
    PostMessageW(dialog, WM_APP + 10, 1, 0);
    ASSERT_TRUE(platform::ui::NativeWindowSystem().PostNotice(win32::FromHwnd(dialog), 252));
    PostMessageW(dialog, WM_APP + 10, 0, 0);
  });
  host.atNotice = [](HWND dialog, platform::ui::NoticeId notice) {
    if (notice == 10) EndDialog(dialog, CommandId::Ok);
  };
  EXPECT_EQ(host.Run(IDD_REMOVE_DIALOG), CommandId::Ok);
  EXPECT_EQ(host.notices, (std::vector<platform::ui::NoticeId>{252, 10}));
}

TEST(DialogEventsTest, NoticeThatCannotTravelIsRefused) {
  RecordingHost host([](HWND dialog) {
    auto& system = platform::ui::NativeWindowSystem();
    EXPECT_FALSE(system.PostNotice(win32::FromHwnd(dialog), 110)) << "would read as the icon's callback";
    EXPECT_FALSE(system.PostNotice(win32::FromHwnd(dialog), 0x4000)) << "past the application range";
    EndDialog(dialog, CommandId::Cancel);
  });
  host.Run(IDD_REMOVE_DIALOG);
  EXPECT_TRUE(host.notices.empty());
}

struct ControlClassCase : NamedCase {
  const wchar_t* windowClass;
  win32::CommandSource source;
};

class CommandSourceTest : public testing::TestWithParam<ControlClassCase> {};

TEST_P(CommandSourceTest, ListsAreKnownByTheirWindowClass) {
  const HWND control =
      CreateWindowExW(0, GetParam().windowClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(win32::CommandSourceOf(control), GetParam().source);
  DestroyWindow(control);
}

INSTANTIATE_TEST_SUITE_P(Classes, CommandSourceTest,
                         testing::Values(ControlClassCase{{"ListBox"}, L"ListBox", win32::CommandSource::ItemList},
                                         ControlClassCase{{"ComboBox"}, L"ComboBox", win32::CommandSource::ItemList},
                                         ControlClassCase{
                                             {"ComboBoxLowerCase"}, L"combobox", win32::CommandSource::ItemList},
                                         ControlClassCase{{"Button"}, L"Button", win32::CommandSource::OtherControl},
                                         ControlClassCase{{"Edit"}, L"Edit", win32::CommandSource::OtherControl},
                                         ControlClassCase{{"Static"}, L"Static", win32::CommandSource::OtherControl}),
                         CaseName());

TEST(CommandSourceTest, NoControlIsAMenuOrAccelerator) {
  EXPECT_EQ(win32::CommandSourceOf(nullptr), win32::CommandSource::MenuOrAccelerator);
}

}  // namespace
