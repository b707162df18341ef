// What only the in-memory window system can show: message boxes and their
// answers, the framework's own boxes, timers, a user driving a dialog from
// another thread, and the platform's rule for the foreground.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/headless/HeadlessWindowSystem.h"
#include "platform/headless/UserActions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBoxes.h"
#include "resources/resource.h"

namespace {

using namespace platform::ui;
using platform::headless::HeadlessWindowSystem;
using platform::headless::MessageBoxRecord;

constexpr MessageId kFail = Msg::App + 1;

class WizardDialog : public Dialog {
 public:
  WizardDialog() : Dialog(IDD_CREATE_DIALOG, &kHandlers) {}

  std::u16string serverText;
  std::u16string userText;
  int addDesktopShortcut = 1;
  int failures = 0;

  MessageResult OnFail(WParam, LParam) {
    ++failures;
    throw std::runtime_error("no more handles");
  }

 protected:
  void DoDataExchange(DataExchange& exchange) override {
    exchange.Text(IDC_SERVER, serverText, 64);
    exchange.Text(IDC_USER, userText, 64);
    exchange.Check(IDC_DESKTOP_SHORTCUT, addDesktopShortcut);
  }

 private:
  static const HandlerTable<WizardDialog> kHandlers;
};

const HandlerTable<WizardDialog> WizardDialog::kHandlers = {OnMessage(kFail, &WizardDialog::OnFail)};

class TestApplication : public Application {
 public:
  TestApplication() : Application(u"OrvexGUI") {}

 protected:
  bool InitInstance() override { return false; }
};

class HeadlessTest : public testing::Test {
 protected:
  HeadlessWindowSystem windows_;
  UseWindowSystem use_{windows_};
};

TEST_F(HeadlessTest, TimersEndWithTheirWindow) {
  EXPECT_FALSE(windows_.SetTimer(static_cast<WindowHandle>(0x4321), 1, 10)) << "no such window";
  WizardDialog dialog;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](WindowHandle window) {
    EXPECT_TRUE(dialog.Self().SetTimer(1, 10));
    EXPECT_TRUE(windows_.SetTimer(window, 2, 20));
    EXPECT_EQ(windows_.LiveTimerCount(), 2);
    dialog.EndDialog(CommandId::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
  EXPECT_EQ(windows_.LiveTimerCount(), 0);
}

TEST_F(HeadlessTest, MessageBoxesAreRecordedAndAnswered) {
  windows_.QueueMessageBoxAnswer(CommandId::No);
  const auto owner = static_cast<WindowHandle>(0x55);
  EXPECT_FALSE(AskYesNo(owner, u"Do you want to remove connection a?", u"Orvex - Remove a"));
  EXPECT_TRUE(AskYesNo(owner, u"again?", u"c")) << "unanswered: the default button, Yes";
  ShowError(owner, u"You must enter valid IP Address!", u"Fail");
  ShowInformation(owner, u"Done", u"Info");
  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, u"Do you want to remove connection a?");
  EXPECT_EQ(boxes[0].caption, u"Orvex - Remove a");
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].style, MessageBoxStyle::YesNo | MessageBoxStyle::IconWarning);
  EXPECT_EQ(boxes[2].style, MessageBoxStyle::Ok | MessageBoxStyle::IconError);
  EXPECT_EQ(boxes[3].style, MessageBoxStyle::Ok | MessageBoxStyle::IconInformation);
}

TEST_F(HeadlessTest, TooLongTextBringsTheFrameworksWarningAndStopsTheExchange) {
  TestApplication application;
  WizardDialog dialog;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](WindowHandle window) {
    // Longer than the limit: only a profile can put such a text there.
    dialog.Control(IDC_SERVER).SetText(std::u16string(65, u's'));
    dialog.Control(IDC_USER).SetText(u"bob");
    dialog.Control(IDC_DESKTOP_SHORTCUT).Send(ButtonMsg::SetCheck, CheckState::Unchecked);
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(windows_.FocusedWindow(), dialog.Control(IDC_SERVER).Handle());
    EXPECT_EQ(windows_.State(dialog.Control(IDC_SERVER).Handle())->selEnd, 65);
    platform::headless::PressEscape(windows_, window);
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
  EXPECT_EQ(dialog.serverText, std::u16string(65, u's')) << "exchanged before the check";
  EXPECT_EQ(dialog.userText, u"") << "later bindings are left alone";
  EXPECT_EQ(dialog.addDesktopShortcut, 1);
  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Enter no more than 64 characters.");
  EXPECT_EQ(boxes[0].caption, u"OrvexGUI");
  EXPECT_EQ(boxes[0].style, MessageBoxStyle::Ok | MessageBoxStyle::IconWarning);
}

TEST_F(HeadlessTest, PlatformFailureInAHandlerIsReportedAndTheDialogGoesOn) {
  TestApplication application;
  WizardDialog dialog;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](WindowHandle window) {
    EXPECT_EQ(windows_.Send(window, kFail, 0, 0), 0);
    EXPECT_EQ(windows_.Send(window, kFail, 0, 0), 0);
    platform::headless::PressEscape(windows_, window);
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
  EXPECT_EQ(dialog.failures, 2);
  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"no more handles");
  EXPECT_EQ(boxes[0].style, MessageBoxStyle::Ok | MessageBoxStyle::IconError);
}

TEST_F(HeadlessTest, UserDrivesADialogFromAnotherThread) {
  WizardDialog dialog;
  MessageResult result = 0;
  std::thread ui([&] { result = dialog.DoModal(); });
  const WindowHandle window = windows_.WaitForDialog(IDD_CREATE_DIALOG);
  ASSERT_NE(window, WindowHandle::None);
  EXPECT_EQ(windows_.ForegroundWindow(), window);
  EXPECT_EQ(windows_.FocusedWindow(), dialog.Control(IDC_SERVER).Handle()) << "the first tab stop";
  using namespace platform::headless;
  EXPECT_TRUE(Type(windows_, window, IDC_SERVER, u"VPN.Example.ORG"));
  EXPECT_TRUE(Type(windows_, window, IDC_USER, std::u16string(80, u'U')));
  EXPECT_TRUE(Click(windows_, window, IDC_DESKTOP_SHORTCUT));
  EXPECT_FALSE(Click(windows_, window, 4321));
  EXPECT_TRUE(Click(windows_, window, CommandId::Ok));
  ui.join();
  EXPECT_EQ(result, CommandId::Ok);
  EXPECT_EQ(dialog.serverText, u"vpn.example.org") << "the edit turns typed letters to lower case";
  EXPECT_EQ(dialog.userText, std::u16string(64, u'u')) << "typing stops at the limit";
  EXPECT_EQ(dialog.addDesktopShortcut, 0);
  EXPECT_EQ(windows_.ForegroundWindow(), WindowHandle::None);
}

// While the user works in another program, a window gets the foreground
// only once it has been handed on, and only once; refused, it stays shown
// and its taskbar button flashes until the user turns to it.
TEST_F(HeadlessTest, ForegroundOfAnotherProgramIsTakenOnlyWhenHandedOn) {
  Dialog dialog(IDD_ORVEXGUI_DIALOG);
  windows_.WhenShown(IDD_ORVEXGUI_DIALOG, [&](WindowHandle window) {
    const Window self = dialog.Self();
    windows_.GiveForegroundToAnotherProgram();
    EXPECT_EQ(windows_.ForegroundWindow(), WindowHandle::None);
    self.ShowInFront();
    EXPECT_TRUE(self.IsVisible());
    EXPECT_NE(windows_.ForegroundWindow(), window);
    EXPECT_TRUE(windows_.State(window)->flashing);
    windows_.ActivateByUser(window);
    EXPECT_EQ(windows_.ForegroundWindow(), window);
    EXPECT_FALSE(windows_.State(window)->flashing);

    windows_.GiveForegroundToAnotherProgram();
    EXPECT_FALSE(windows_.AllowForeground(static_cast<WindowHandle>(0x4321))) << "no such window";
    EXPECT_TRUE(self.AllowForeground());
    EXPECT_TRUE(windows_.BringToForeground(window));
    EXPECT_FALSE(windows_.State(window)->flashing);
    windows_.GiveForegroundToAnotherProgram();
    EXPECT_FALSE(windows_.BringToForeground(window)) << "handed on once, not for good";
    windows_.ActivateByUser(window);
    dialog.EndDialog(CommandId::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
}

TEST_F(HeadlessTest, UserCannotUseWhatIsDisabledHiddenOrMissing) {
  Dialog dialog(IDD_ORVEXGUI_DIALOG);
  windows_.WhenShown(IDD_ORVEXGUI_DIALOG, [&](WindowHandle window) {
    using namespace platform::headless;
    EXPECT_FALSE(Click(windows_, window, IDC_SUBMIT_LOG)) << "disabled by its template";
    EXPECT_FALSE(Type(windows_, window, IDC_LOG, u"typed")) << "read-only and disabled";
    dialog.Control(IDC_SERVER).Hide();
    EXPECT_FALSE(Type(windows_, window, IDC_SERVER, u"x"));
    EXPECT_FALSE(PressCloseBox(windows_, window)) << "no system menu, no close box";
    dialog.Self().Hide();
    EXPECT_EQ(windows_.ForegroundWindow(), WindowHandle::None);
    dialog.Self().ShowInFront();
    EXPECT_TRUE(dialog.Self().IsVisible());
    EXPECT_EQ(windows_.ForegroundWindow(), window);
    EXPECT_TRUE(Click(windows_, window, CommandId::Cancel));
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
}

TEST_F(HeadlessTest, CloseBoxAndListChoiceReachTheDialog) {
  Dialog dialog(IDD_REMOVE_DIALOG);
  windows_.WhenShown(IDD_REMOVE_DIALOG, [&](WindowHandle window) {
    using namespace platform::headless;
    const Window list = dialog.Control(IDC_CONNECTIONS);
    list.Send(ListMsg::InsertString, 0, reinterpret_cast<LParam>(u"home"));
    EXPECT_TRUE(Choose(windows_, window, IDC_CONNECTIONS, 0));
    EXPECT_EQ(list.Send(ListMsg::GetCurSel), 0);
    EXPECT_FALSE(Choose(windows_, window, IDC_CONNECTIONS, 1));
    EXPECT_TRUE(PressCloseBox(windows_, window));
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
}

}  // namespace
