// What only the in-memory window system can show: message boxes and their
// answers, the framework's own boxes, timers, a user driving a dialog from
// another thread, the notification area's events, calls still queued when
// a window ends, and the platform's rule for the foreground.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/headless/UserActions.h"
#include "resources/resource.h"

namespace {

namespace ui = platform::ui;
using platform::headless::HeadlessWindowSystem;
using platform::headless::MessageBoxRecord;

class WizardDialog : public ui::Dialog {
 public:
  WizardDialog() : ui::Dialog(IDD_CREATE_DIALOG, &kHandlers) {}

  // Both texts start empty, so that a text found here after the dialog has ended must have come
  // from a control.
  std::u16string serverText;
  std::u16string userText;
  int addDesktopShortcut = 1;
  std::vector<std::string> events;

 protected:
  void DoDataExchange(ui::DataExchange& exchange) override {
    exchange.Text(IDC_SERVER, serverText, 64);
    exchange.Text(IDC_USER, userText, 64);
    exchange.Check(IDC_DESKTOP_SHORTCUT, addDesktopShortcut);
  }
  void OnTrayEvent(ui::TrayEvent event) override {
    events.push_back("tray " + std::to_string(static_cast<int>(event)));
  }
  void OnNotificationAreaCreated() override { events.push_back("area created"); }
  void OnTimer(ui::TimerId timer) override { events.push_back("timer " + std::to_string(timer)); }
  void OnCheckBox() { events.push_back("check box"); }
  void OnThrow() {
    events.push_back("throw");
    throw std::runtime_error("no more timers");
  }

 private:
  static const ui::HandlerTable<WizardDialog> kHandlers;
};

constexpr ui::NoticeId kThrow = 1;

const ui::HandlerTable<WizardDialog> WizardDialog::kHandlers = {
    ui::OnCommand(IDC_DESKTOP_SHORTCUT, &WizardDialog::OnCheckBox),
    ui::OnNotice(kThrow, &WizardDialog::OnThrow),
};

class TestApplication : public ui::Application {
 public:
  TestApplication() : ui::Application(u"OrvexGUI") {}

 protected:
  bool InitInstance() override { return false; }
};

class HeadlessTest : public testing::Test {
 protected:
  HeadlessWindowSystem windows_;
  ui::UseWindowSystem use_{windows_};
};

TEST_F(HeadlessTest, TimersEndWithTheirWindow) {
  EXPECT_FALSE(windows_.SetTimer(static_cast<ui::WindowHandle>(0x4321), 1, 10)) << "no such window";
  WizardDialog dialog;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](ui::WindowHandle window) {
    EXPECT_TRUE(dialog.Self().SetTimer(1, 10));
    EXPECT_TRUE(windows_.SetTimer(window, 2, 20));
    EXPECT_EQ(windows_.LiveTimerCount(), 2);
    dialog.EndDialog(ui::CommandId::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
  EXPECT_EQ(windows_.LiveTimerCount(), 0);
}

TEST_F(HeadlessTest, MessageBoxesAreRecordedAndAnswered) {
  windows_.QueueMessageBoxAnswer(ui::CommandId::No);
  const auto owner = static_cast<ui::WindowHandle>(0x55);
  EXPECT_FALSE(ui::AskYesNo(owner, u"Do you want to remove connection a?", u"Orvex - Remove a"));
  EXPECT_TRUE(ui::AskYesNo(owner, u"again?", u"c")) << "unanswered: the default button, Yes";
  ui::ShowError(owner, u"You must enter valid IP Address!", u"Fail");
  ui::ShowInformation(owner, u"Done", u"Info");
  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, u"Do you want to remove connection a?");
  EXPECT_EQ(boxes[0].caption, u"Orvex - Remove a");
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].style, ui::MessageBoxStyle::YesNo | ui::MessageBoxStyle::IconWarning);
  EXPECT_EQ(boxes[2].style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconError);
  EXPECT_EQ(boxes[3].style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconInformation);
}

TEST_F(HeadlessTest, TooLongTextBringsTheFrameworksWarningAndStopsTheExchange) {
  TestApplication application;
  WizardDialog dialog;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](ui::WindowHandle window) {
    // Longer than the limit: only a profile can put such a text there.
    dialog.Control(IDC_SERVER).SetText(std::u16string(65, u's'));
    dialog.Control(IDC_USER).SetText(u"bob");
    windows_.SetChecked(dialog.Control(IDC_DESKTOP_SHORTCUT).Handle(), false);
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(windows_.FocusedWindow(), dialog.Control(IDC_SERVER).Handle());
    EXPECT_EQ(windows_.State(dialog.Control(IDC_SERVER).Handle())->selEnd, 65);
    platform::headless::PressEscape(windows_, window);
  });
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
  EXPECT_EQ(dialog.serverText, std::u16string(65, u's')) << "exchanged before the check";
  EXPECT_EQ(dialog.userText, u"") << "later bindings are left alone";
  EXPECT_EQ(dialog.addDesktopShortcut, 1);
  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Enter no more than 64 characters.");
  EXPECT_EQ(boxes[0].caption, u"OrvexGUI");
  EXPECT_EQ(boxes[0].style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconWarning);
}

TEST_F(HeadlessTest, PlatformFailureInAHandlerIsReportedAndTheDialogGoesOn) {
  TestApplication application;
  WizardDialog dialog;
  std::thread worker;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](ui::WindowHandle window) {
    EXPECT_TRUE(windows_.SendCall(window, [] { throw std::runtime_error("no more handles"); }));
    EXPECT_TRUE(windows_.PostNotice(window, kThrow));
    // From another thread, once the notice has been handled.
    worker = std::thread([&, window] {
      windows_.Flush(window);
      platform::headless::PressEscape(windows_, window);
    });
  });
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
  worker.join();
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"throw"}));
  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"no more handles");
  EXPECT_EQ(boxes[0].style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconError);
  EXPECT_EQ(boxes[1].text, u"no more timers");
}

TEST_F(HeadlessTest, UserDrivesADialogFromAnotherThread) {
  WizardDialog dialog;
  ui::DialogResult result = 0;
  std::thread ui([&] { result = dialog.DoModal(); });
  const ui::WindowHandle window = windows_.WaitForDialog(IDD_CREATE_DIALOG);
  ASSERT_NE(window, ui::WindowHandle::None);
  EXPECT_EQ(windows_.ForegroundWindow(), window);
  EXPECT_EQ(windows_.FocusedWindow(), dialog.Control(IDC_SERVER).Handle()) << "the first tab stop";
  EXPECT_TRUE(platform::headless::Type(windows_, window, IDC_SERVER, u"VPN.Example.ORG"));
  EXPECT_TRUE(platform::headless::Type(windows_, window, IDC_USER, std::u16string(80, u'U')));
  EXPECT_TRUE(platform::headless::Click(windows_, window, IDC_DESKTOP_SHORTCUT));
  EXPECT_FALSE(platform::headless::Click(windows_, window, 4321));
  EXPECT_TRUE(platform::headless::Click(windows_, window, ui::CommandId::Ok));
  ui.join();
  EXPECT_EQ(result, ui::CommandId::Ok);
  EXPECT_EQ(dialog.serverText, u"vpn.example.org") << "the edit turns typed letters to lower case";
  EXPECT_EQ(dialog.userText, std::u16string(64, u'u')) << "typing stops at the limit";
  EXPECT_EQ(dialog.addDesktopShortcut, 0);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"check box"})) << "toggled, then the command";
  EXPECT_EQ(windows_.ForegroundWindow(), ui::WindowHandle::None);
}

// While the user works in another program, a window gets the foreground
// only once it has been handed on, and only once; refused, it stays shown
// and its taskbar button flashes until the user turns to it.
TEST_F(HeadlessTest, ForegroundOfAnotherProgramIsTakenOnlyWhenHandedOn) {
  ui::Dialog dialog(IDD_ORVEXGUI_DIALOG);
  windows_.WhenShown(IDD_ORVEXGUI_DIALOG, [&](ui::WindowHandle window) {
    const ui::Window self = dialog.Self();
    windows_.GiveForegroundToAnotherProgram();
    EXPECT_EQ(windows_.ForegroundWindow(), ui::WindowHandle::None);
    self.ShowInFront();
    EXPECT_TRUE(windows_.IsVisible(window));
    EXPECT_NE(windows_.ForegroundWindow(), window);
    EXPECT_TRUE(windows_.State(window)->flashing);
    windows_.ActivateByUser(window);
    EXPECT_EQ(windows_.ForegroundWindow(), window);
    EXPECT_FALSE(windows_.State(window)->flashing);

    windows_.GiveForegroundToAnotherProgram();
    EXPECT_FALSE(windows_.AllowForeground(static_cast<ui::WindowHandle>(0x4321))) << "no such window";
    EXPECT_TRUE(self.AllowForeground());
    EXPECT_TRUE(windows_.BringToForeground(window));
    EXPECT_FALSE(windows_.State(window)->flashing);
    windows_.GiveForegroundToAnotherProgram();
    EXPECT_FALSE(windows_.BringToForeground(window)) << "handed on once, not for good";
    windows_.ActivateByUser(window);
    dialog.EndDialog(ui::CommandId::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
}

TEST_F(HeadlessTest, UserCannotUseWhatIsDisabledHiddenOrMissing) {
  ui::Dialog dialog(IDD_ORVEXGUI_DIALOG);
  windows_.WhenShown(IDD_ORVEXGUI_DIALOG, [&](ui::WindowHandle window) {
    EXPECT_FALSE(platform::headless::Click(windows_, window, IDC_SUBMIT_LOG)) << "disabled by its template";
    EXPECT_FALSE(platform::headless::Type(windows_, window, IDC_LOG, u"typed")) << "read-only and disabled";
    dialog.Control(IDC_SERVER).Hide();
    EXPECT_FALSE(platform::headless::Type(windows_, window, IDC_SERVER, u"x"));
    EXPECT_FALSE(platform::headless::PressCloseBox(windows_, window)) << "no system menu, no close box";
    dialog.Self().Hide();
    EXPECT_EQ(windows_.ForegroundWindow(), ui::WindowHandle::None);
    dialog.Self().ShowInFront();
    EXPECT_TRUE(windows_.IsVisible(window));
    EXPECT_EQ(windows_.ForegroundWindow(), window);
    EXPECT_TRUE(platform::headless::Click(windows_, window, ui::CommandId::Cancel));
  });
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
}

TEST_F(HeadlessTest, CloseBoxAndListChoiceReachTheDialog) {
  ui::Dialog dialog(IDD_REMOVE_DIALOG);
  windows_.WhenShown(IDD_REMOVE_DIALOG, [&](ui::WindowHandle window) {
    const ui::ListBox list(dialog.Control(IDC_CONNECTIONS));
    list.InsertAt(0, u"home");
    EXPECT_TRUE(platform::headless::Choose(windows_, window, IDC_CONNECTIONS, 0));
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_FALSE(platform::headless::Choose(windows_, window, IDC_CONNECTIONS, 1));
    EXPECT_TRUE(platform::headless::PressCloseBox(windows_, window));
  });
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
}

// The shell's events reach the icon's owner in the order it posts them,
// after what is sent, and only in the dialog's loop.
TEST_F(HeadlessTest, NotificationAreaEventsComeInTheShellsOrder) {
  WizardDialog dialog;
  std::thread worker;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](ui::WindowHandle window) {
    ui::NotifyIconRecord record;
    record.owner = window;
    record.flags = ui::NotifyIconFlag::Message;
    ASSERT_TRUE(windows_.NotifyIcon(ui::NotifyIconAction::Add, record));
    worker = std::thread([&, window] {
      using platform::headless::IconInput;
      EXPECT_TRUE(platform::headless::UseNotifyIcon(windows_, window, IconInput::LeftClick));
      EXPECT_TRUE(platform::headless::UseNotifyIcon(windows_, window, IconInput::RightClick));
      EXPECT_TRUE(platform::headless::UseNotifyIcon(windows_, window, IconInput::KeySelect));
      EXPECT_TRUE(platform::headless::UseNotifyIcon(windows_, window, IconInput::MenuKey));
      EXPECT_FALSE(platform::headless::UseNotifyIcon(windows_, window, IconInput::LeftClick, 7)) << "no such icon";
      windows_.RecreateNotificationArea();
      EXPECT_FALSE(windows_.NotifyIconOf(window)) << "the new area knows no icon";
      windows_.Flush(window);
      platform::headless::PressEscape(windows_, window);
    });
  });
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
  worker.join();
  auto tray = [](ui::TrayEvent event) { return "tray " + std::to_string(static_cast<int>(event)); };
  EXPECT_EQ(dialog.events, (std::vector<std::string>{
                               tray(ui::TrayEvent::LeftButtonDown), tray(ui::TrayEvent::LeftButtonUp),
                               tray(ui::TrayEvent::Select), tray(ui::TrayEvent::RightButtonDown),
                               tray(ui::TrayEvent::RightButtonUp), tray(ui::TrayEvent::ContextMenu),
                               tray(ui::TrayEvent::KeySelect), tray(ui::TrayEvent::ContextMenu), "area created"}));
}

// A timer's event is posted: it waits behind the notices posted before it.
TEST_F(HeadlessTest, TimerComesAfterWhatWasPostedBefore) {
  WizardDialog dialog;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](ui::WindowHandle window) {
    ASSERT_TRUE(windows_.SetTimer(window, 3, 10));
    EXPECT_TRUE(windows_.PostTrayEvent(window, 0, ui::TrayEvent::Select));
    windows_.AdvanceClock(std::chrono::milliseconds(10));
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{"tray " + std::to_string(static_cast<int>(ui::TrayEvent::Select)), "timer 3"}));
    windows_.KillTimer(window, 3);
    dialog.EndDialog(ui::CommandId::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
}

// A window that ends fails the calls still queued to it: the sender gets
// false and the call never runs.
TEST_F(HeadlessTest, CallsQueuedToAWindowThatEndsFailAndNeverRun) {
  WizardDialog dialog;
  std::promise<bool> sent;
  bool ran = false;
  std::thread worker;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](ui::WindowHandle window) {
    worker = std::thread([&, window] { sent.set_value(windows_.SendCall(window, [&] { ran = true; })); });
    ASSERT_TRUE(windows_.WaitForWaitingSender(window, std::chrono::seconds(20)));
    dialog.EndDialog(ui::CommandId::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
  worker.join();
  EXPECT_FALSE(sent.get_future().get());
  EXPECT_FALSE(ran);
}

// Two threads that send calls to each other's windows do not dead-lock:
// a thread waiting for its own call runs the ones sent to it.
TEST_F(HeadlessTest, ThreadsSendingToEachOtherDoNotDeadLock) {
  WizardDialog first;
  ui::Dialog second(IDD_REMOVE_DIALOG);
  std::vector<std::string> order;
  std::thread other([&] { second.DoModal(); });
  const ui::WindowHandle secondWindow = windows_.WaitForDialog(IDD_REMOVE_DIALOG);
  ASSERT_NE(secondWindow, ui::WindowHandle::None);
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](ui::WindowHandle firstWindow) {
    EXPECT_TRUE(windows_.SendCall(secondWindow, [&] {
      // On the second dialog's thread, while the first one waits for it.
      EXPECT_TRUE(windows_.SendCall(firstWindow, [&] { order.push_back("back on the first"); }));
      order.push_back("on the second");
    }));
    order.push_back("returned");
    second.EndDialog(ui::CommandId::Cancel);
    first.EndDialog(ui::CommandId::Cancel);
  });
  EXPECT_EQ(first.DoModal(), ui::CommandId::Cancel);
  other.join();
  EXPECT_EQ(order, (std::vector<std::string>{"back on the first", "on the second", "returned"}));
}

}  // namespace
