// The window messages a dialog receives, as raw numbers, and the typed
// events the Win32 window system makes of them: the notification-area
// icon's events in both forms the shell sends them, the notices that other
// threads and processes post, and the commands of controls.
#include <gtest/gtest.h>

// shellapi.h (the NIN_ codes) needs windows.h first.
#include <windows.h>
#include <shellapi.h>

#include <optional>

#include "platform/ui/win32/MessageTranslation.h"
#include "tests/support/NamedCase.h"

namespace {

using platform::ui::CommandEvent;
using platform::ui::NoticeId;
using platform::ui::TrayEvent;
namespace win32 = platform::win32;

struct ShellEventCase : NamedCase {
  UINT shellEvent;
  TrayEvent event;
};

class TrayEventTranslationTest : public testing::TestWithParam<ShellEventCase> {};

// The icon in NOTIFYICON_VERSION_4: the event in the low word of lParam,
// the icon id in its high word, the anchor point in wParam.
TEST_P(TrayEventTranslationTest, Version4TakesEventAndIconFromLParam) {
  constexpr std::uint32_t icon = 7;
  const WPARAM anchor = MAKEWPARAM(640, 1010);
  EXPECT_EQ(win32::IconEventOf(true, anchor, MAKELPARAM(GetParam().shellEvent, icon)),
            (win32::IconEvent{icon, GetParam().event}));
}

// The oldest mode, kept by a shell that does not know version 4: the icon
// id in wParam, the event in lParam.
TEST_P(TrayEventTranslationTest, OldestModeTakesIconFromWParam) {
  constexpr std::uint32_t icon = 7;
  EXPECT_EQ(win32::IconEventOf(false, icon, static_cast<LPARAM>(GetParam().shellEvent)),
            (win32::IconEvent{icon, GetParam().event}));
}

INSTANTIATE_TEST_SUITE_P(ShellEvents, TrayEventTranslationTest,
                         testing::Values(ShellEventCase{{"ContextMenu"}, 0x007B, TrayEvent::ContextMenu},
                                         ShellEventCase{{"LeftButtonDown"}, 0x0201, TrayEvent::LeftButtonDown},
                                         ShellEventCase{{"RightButtonDown"}, 0x0204, TrayEvent::RightButtonDown},
                                         ShellEventCase{{"Selected"}, 0x0400, TrayEvent::Select},
                                         ShellEventCase{{"SelectedWithKeyboard"}, 0x0401, TrayEvent::KeySelect},
                                         ShellEventCase{{"MouseMove"}, 0x0200, TrayEvent::MouseMove},
                                         ShellEventCase{{"LeftButtonUp"}, 0x0202, TrayEvent::LeftButtonUp},
                                         ShellEventCase{{"LeftDoubleClick"}, 0x0203, TrayEvent::LeftDoubleClick},
                                         ShellEventCase{{"RightButtonUp"}, 0x0205, TrayEvent::RightButtonUp},
                                         ShellEventCase{{"BalloonShown"}, 0x0402, TrayEvent::BalloonShown},
                                         ShellEventCase{{"BalloonHidden"}, 0x0403, TrayEvent::BalloonHidden},
                                         ShellEventCase{{"BalloonTimedOut"}, 0x0404, TrayEvent::BalloonTimedOut},
                                         ShellEventCase{{"BalloonClicked"}, 0x0405, TrayEvent::BalloonClicked},
                                         ShellEventCase{{"RightDoubleClick"}, 0x0206, TrayEvent::Other},
                                         ShellEventCase{{"MiddleButtonDown"}, 0x0207, TrayEvent::Other},
                                         ShellEventCase{{"PopupOpen"}, 0x0406, TrayEvent::Other},
                                         ShellEventCase{{"Zero"}, 0x0000, TrayEvent::Other}),
                         CaseName());

// The SDK's names for the shell's codes are the numbers of the table.
static_assert(NIN_SELECT == 0x0400 && NIN_KEYSELECT == 0x0401 && NIN_BALLOONSHOW == 0x0402 &&
              NIN_BALLOONUSERCLICK == 0x0405 && WM_CONTEXTMENU == 0x007B);

// A message in the version-4 form read as the oldest one (or the reverse)
// names no event: the form must follow the version the shell took.
TEST(TrayEventFormTest, VersionFourMessageReadInTheOldestModeIsNoEvent) {
  const LPARAM version4 = MAKELPARAM(WM_LBUTTONDOWN, 7);
  EXPECT_EQ(win32::IconEventOf(false, MAKEWPARAM(640, 1010), version4).event, TrayEvent::Other);
  EXPECT_EQ(win32::IconEventOf(true, 7, WM_LBUTTONDOWN), (win32::IconEvent{0, TrayEvent::LeftButtonDown}))
      << "an oldest-mode message read as version 4 loses its icon id";
}

struct MessageCase : NamedCase {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::optional<NoticeId> notice;
};

class NoticeTranslationTest : public testing::TestWithParam<MessageCase> {};

TEST_P(NoticeTranslationTest, OnlyAnApplicationMessageWithBothParametersZeroIsANotice) {
  EXPECT_EQ(win32::NoticeOf(GetParam().message, GetParam().wParam, GetParam().lParam), GetParam().notice);
}

INSTANTIATE_TEST_SUITE_P(Messages, NoticeTranslationTest,
                         testing::Values(MessageCase{{"ShowRunning"}, WM_APP + 10, 0, 0, 10},
                                         MessageCase{{"LogUploaded"}, WM_APP + 252, 0, 0, 252},
                                         MessageCase{{"FirstOfTheRange"}, WM_APP, 0, 0, 0},
                                         MessageCase{{"LastNoticeOfTheRange"}, 0xBFFE, 0, 0, 0x3FFE},
                                         MessageCase{{"WithLParam"}, WM_APP + 10, 0, 1, std::nullopt},
                                         MessageCase{{"WithWParam"}, WM_APP + 10, 1, 0, std::nullopt},
                                         MessageCase{{"WithAPointerSizedLParam"}, WM_APP + 10, 0, -1, std::nullopt},
                                         MessageCase{{"IconCallback"}, WM_APP + 110, 0, 0, std::nullopt},
                                         MessageCase{{"CallMessage"}, win32::kCallMessage, 0, 0, std::nullopt},
                                         MessageCase{{"BelowTheRange"}, WM_APP - 1, 0, 0, std::nullopt},
                                         MessageCase{{"RegisteredMessage"}, 0xC000, 0, 0, std::nullopt},
                                         MessageCase{{"Timer"}, WM_TIMER, 0, 0, std::nullopt},
                                         MessageCase{{"Command"}, WM_COMMAND, 0, 0, std::nullopt}),
                         CaseName());

struct NoticeCase : NamedCase {
  NoticeId notice;
  std::optional<UINT> message;
};

class NoticeMessageTest : public testing::TestWithParam<NoticeCase> {};

// What PostNotice posts, and what it refuses: a notice whose message would
// leave the application range or read as the icon's or a call's.
TEST_P(NoticeMessageTest, NoticeTravelsAsApplicationMessage) {
  const auto message = win32::NoticeMessage(GetParam().notice);
  EXPECT_EQ(message, GetParam().message);
  if (message) {
    EXPECT_EQ(win32::NoticeOf(*message, 0, 0), GetParam().notice) << "the receiver reads it back";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Notices, NoticeMessageTest,
    testing::Values(NoticeCase{{"ShowRunning"}, 10, 0x800A}, NoticeCase{{"LogUploaded"}, 252, 0x80FC},
                    NoticeCase{{"Zero"}, 0, 0x8000}, NoticeCase{{"LastOfTheRange"}, 0x3FFE, 0xBFFE},
                    NoticeCase{{"IconCallback"}, 110, std::nullopt}, NoticeCase{{"CallMessage"}, 0x3FFF, std::nullopt},
                    NoticeCase{{"PastTheRange"}, 0x4000, std::nullopt}, NoticeCase{{"Largest"}, 0xFFFF, std::nullopt}),
    CaseName());

struct CommandCase : NamedCase {
  WORD code;
  win32::CommandSource source;
  CommandEvent event;
};

class CommandTranslationTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTranslationTest, NotificationCodeAndSourceGiveTheEvent) {
  EXPECT_EQ(win32::CommandEventOf(GetParam().code, GetParam().source), GetParam().event);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTranslationTest,
    testing::Values(
        CommandCase{{"ButtonClicked"}, BN_CLICKED, win32::CommandSource::OtherControl, CommandEvent::Clicked},
        CommandCase{{"Menu"}, 0, win32::CommandSource::MenuOrAccelerator, CommandEvent::Clicked},
        CommandCase{{"Accelerator"}, 1, win32::CommandSource::MenuOrAccelerator, CommandEvent::Clicked},
        CommandCase{
            {"ListSelectionChanged"}, LBN_SELCHANGE, win32::CommandSource::ItemList, CommandEvent::SelectionChanged},
        CommandCase{
            {"ComboSelectionChanged"}, CBN_SELCHANGE, win32::CommandSource::ItemList, CommandEvent::SelectionChanged},
        CommandCase{{"ListDoubleClick"}, LBN_DBLCLK, win32::CommandSource::ItemList, CommandEvent::Other},
        CommandCase{{"ComboDropDown"}, CBN_DROPDOWN, win32::CommandSource::ItemList, CommandEvent::Other},
        CommandCase{{"CodeOneOfAnotherControl"}, 1, win32::CommandSource::OtherControl, CommandEvent::Other},
        CommandCase{{"EditChanged"}, EN_CHANGE, win32::CommandSource::OtherControl, CommandEvent::Other},
        CommandCase{{"EditFocus"}, EN_SETFOCUS, win32::CommandSource::OtherControl, CommandEvent::Other}),
    CaseName());

}  // namespace
