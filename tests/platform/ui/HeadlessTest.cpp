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

#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/headless/UserActions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxes.h"
#include "resources/resource.h"

namespace {

using namespace platform::ui;
using platform::headless::HeadlessWindowSystem;
using platform::headless::MessageBoxRecord;

class WizardDialog : public Dialog {
 public:
  WizardDialog() : Dialog(IDD_CREATE_DIALOG, &kHandlers) {}

  std::u16string serverText;
  std::u16string userText;
  int addDesktopShortcut = 1;
  std::vector<std::string> events;

 protected:
  void DoDataExchange(DataExchange& exchange) override {
    exchange.Text(IDC_SERVER, serverText, 64);
    exchange.Text(IDC_USER, userText, 64);
    exchange.Check(IDC_DESKTOP_SHORTCUT, addDesktopShortcut);
  }
  void OnTrayEvent(TrayEvent event) override { events.push_back("tray " + std::to_string(static_cast<int>(event))); }
  void OnNotificationAreaCreated() override { events.push_back("area created"); }
  void OnTimer(TimerId timer) override { events.push_back("timer " + std::to_string(timer)); }
  void OnCheckBox() { events.push_back("check box"); }
  void OnThrow() {
    events.push_back("throw");
    throw std::runtime_error("no more timers");
  }

 private:
  static const HandlerTable<WizardDialog> kHandlers;
};

constexpr NoticeId kThrow = 1;

const HandlerTable<WizardDialog> WizardDialog::kHandlers = {
    OnCommand(IDC_DESKTOP_SHORTCUT, &WizardDialog::OnCheckBox),
    OnNotice(kThrow, &WizardDialog::OnThrow),
};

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
    windows_.SetChecked(dialog.Control(IDC_DESKTOP_SHORTCUT).Handle(), false);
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
  std::thread worker;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](WindowHandle window) {
    EXPECT_TRUE(windows_.SendCall(window, [] { throw std::runtime_error("no more handles"); }));
    EXPECT_TRUE(windows_.PostNotice(window, kThrow));
    // From another thread, once the notice has been handled.
    worker = std::thread([&, window] {
      windows_.Flush(window);
      platform::headless::PressEscape(windows_, window);
    });
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
  worker.join();
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"throw"}));
  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"no more handles");
  EXPECT_EQ(boxes[0].style, MessageBoxStyle::Ok | MessageBoxStyle::IconError);
  EXPECT_EQ(boxes[1].text, u"no more timers");
}

TEST_F(HeadlessTest, UserDrivesADialogFromAnotherThread) {
  WizardDialog dialog;
  DialogResult result = 0;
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
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"check box"})) << "toggled, then the command";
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
    EXPECT_TRUE(windows_.IsVisible(window));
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
    EXPECT_TRUE(windows_.IsVisible(window));
    EXPECT_EQ(windows_.ForegroundWindow(), window);
    EXPECT_TRUE(Click(windows_, window, CommandId::Cancel));
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
}

TEST_F(HeadlessTest, CloseBoxAndListChoiceReachTheDialog) {
  Dialog dialog(IDD_REMOVE_DIALOG);
  windows_.WhenShown(IDD_REMOVE_DIALOG, [&](WindowHandle window) {
    using namespace platform::headless;
    const ListBox list(dialog.Control(IDC_CONNECTIONS));
    list.InsertAt(0, u"home");
    EXPECT_TRUE(Choose(windows_, window, IDC_CONNECTIONS, 0));
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_FALSE(Choose(windows_, window, IDC_CONNECTIONS, 1));
    EXPECT_TRUE(PressCloseBox(windows_, window));
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
}

// The shell's events reach the icon's owner in the order it posts them,
// after what is sent, and only in the dialog's loop.
TEST_F(HeadlessTest, NotificationAreaEventsComeInTheShellsOrder) {
  WizardDialog dialog;
  std::thread worker;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](WindowHandle window) {
    NotifyIconRecord record;
    record.owner = window;
    record.flags = NotifyIconFlag::Message;
    ASSERT_TRUE(windows_.NotifyIcon(NotifyIconAction::Add, record));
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
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
  worker.join();
  auto tray = [](TrayEvent event) { return "tray " + std::to_string(static_cast<int>(event)); };
  EXPECT_EQ(dialog.events, (std::vector<std::string>{
                               tray(TrayEvent::LeftButtonDown), tray(TrayEvent::LeftButtonUp), tray(TrayEvent::Select),
                               tray(TrayEvent::RightButtonDown), tray(TrayEvent::RightButtonUp),
                               tray(TrayEvent::ContextMenu), tray(TrayEvent::KeySelect), tray(TrayEvent::ContextMenu),
                               "area created"}));
}

// A timer's event is posted: it waits behind the notices posted before it.
TEST_F(HeadlessTest, TimerComesAfterWhatWasPostedBefore) {
  WizardDialog dialog;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](WindowHandle window) {
    ASSERT_TRUE(windows_.SetTimer(window, 3, 10));
    EXPECT_TRUE(windows_.PostTrayEvent(window, 0, TrayEvent::Select));
    windows_.AdvanceClock(std::chrono::milliseconds(10));
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"tray " + std::to_string(static_cast<int>(TrayEvent::Select)),
                                                        "timer 3"}));
    windows_.KillTimer(window, 3);
    dialog.EndDialog(CommandId::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
}

// A window that ends fails the calls still queued to it: the sender gets
// false and the call never runs.
TEST_F(HeadlessTest, CallsQueuedToAWindowThatEndsFailAndNeverRun) {
  WizardDialog dialog;
  std::promise<bool> sent;
  bool ran = false;
  std::thread worker;
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](WindowHandle window) {
    worker = std::thread([&, window] { sent.set_value(windows_.SendCall(window, [&] { ran = true; })); });
    ASSERT_TRUE(windows_.WaitForWaitingSender(window, std::chrono::seconds(20)));
    dialog.EndDialog(CommandId::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
  worker.join();
  EXPECT_FALSE(sent.get_future().get());
  EXPECT_FALSE(ran);
}

// Two threads that send calls to each other's windows do not dead-lock:
// a thread waiting for its own call runs the ones sent to it.
TEST_F(HeadlessTest, ThreadsSendingToEachOtherDoNotDeadLock) {
  WizardDialog first;
  Dialog second(IDD_REMOVE_DIALOG);
  std::vector<std::string> order;
  std::thread other([&] { second.DoModal(); });
  const WindowHandle secondWindow = windows_.WaitForDialog(IDD_REMOVE_DIALOG);
  ASSERT_NE(secondWindow, WindowHandle::None);
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](WindowHandle firstWindow) {
    EXPECT_TRUE(windows_.SendCall(secondWindow, [&] {
      // On the second dialog's thread, while the first one waits for it.
      EXPECT_TRUE(windows_.SendCall(firstWindow, [&] { order.push_back("back on the first"); }));
      order.push_back("on the second");
    }));
    order.push_back("returned");
    second.EndDialog(CommandId::Cancel);
    first.EndDialog(CommandId::Cancel);
  });
  EXPECT_EQ(first.DoModal(), CommandId::Cancel);
  other.join();
  EXPECT_EQ(order, (std::vector<std::string>{"back on the first", "on the second", "returned"}));
}

}  // namespace
