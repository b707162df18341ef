// The dialog framework's behaviour that does not depend on a user: data
// exchange, the handler table, the built-in commands, timers, and messages
// sent from another thread. Every case runs on each window system of the build.
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ListBox.h"
#include "resources/resource.h"
#include "tests/support/WindowSystemCases.h"

namespace {

using namespace platform::ui;

constexpr MessageId kAsk = Msg::App + 5;
constexpr MessageId kFinish = Msg::App + 6;

// The create wizard's template with a data exchange like the program's.
class ExchangeDialog : public Dialog {
 public:
  ExchangeDialog() : Dialog(IDD_CREATE_DIALOG, &kHandlers) {}

  std::u16string serverText = u"vpn.example.org";
  std::u16string userText = u"alice";
  int addDesktopShortcut = 1;
  ComboBox protocolBox;
  std::vector<std::string> events;
  std::function<void(ExchangeDialog&)> onInit;

  MessageResult OnAsk(WParam wParam, LParam lParam) {
    events.push_back("ask " + std::to_string(wParam) + " " + std::to_string(lParam));
    askThread = std::this_thread::get_id();
    return 4242;
  }
  MessageResult OnFinish(WParam wParam, LParam) {
    EndDialog(static_cast<MessageResult>(wParam));
    return 0;
  }
  void OnShortcutBox() { events.push_back("check box"); }
  // Ends the dialog at the second tick of a timer.
  MessageResult OnTimer(WParam id, LParam) {
    events.push_back("timer " + std::to_string(id));
    if (++ticks == 2) {
      Self().KillTimer(id);
      EndDialog(CommandId::Ok);
    }
    return 0;
  }
  int ticks = 0;

  std::thread::id askThread;

 protected:
  void DoDataExchange(DataExchange& exchange) override {
    exchange.Control(IDC_PROTOCOL, protocolBox);
    exchange.Text(IDC_SERVER, serverText, 64);
    exchange.Text(IDC_USER, userText, 64);
    exchange.Check(IDC_DESKTOP_SHORTCUT, addDesktopShortcut);
  }
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    if (onInit) onInit(*this);
    return true;
  }

 private:
  static const HandlerTable<ExchangeDialog> kHandlers;
};

const HandlerTable<ExchangeDialog> ExchangeDialog::kHandlers = {
    OnMessage(kAsk, &ExchangeDialog::OnAsk),
    OnMessage(kFinish, &ExchangeDialog::OnFinish),
    OnCommand(IDC_DESKTOP_SHORTCUT, &ExchangeDialog::OnShortcutBox),
    OnMessage(Msg::Timer, &ExchangeDialog::OnTimer),
};

class DialogTest : public testing::TestWithParam<WindowSystemCase> {
 protected:
  CaseWindowSystem windows_{GetParam()};
};

TEST_P(DialogTest, InitialisationLoadsTheMembersIntoTheControls) {
  ExchangeDialog dialog;
  dialog.onInit = [](ExchangeDialog& self) {
    EXPECT_EQ(self.Control(IDC_SERVER).Text(), u"vpn.example.org");
    EXPECT_EQ(self.Control(IDC_USER).Text(), u"alice");
    EXPECT_EQ(self.Control(IDC_SERVER).Send(EditMsg::GetLimitText), 64);
    EXPECT_EQ(self.Control(IDC_DESKTOP_SHORTCUT).Send(ButtonMsg::GetCheck), 1);
    EXPECT_EQ(self.protocolBox.Handle(), self.Control(IDC_PROTOCOL).Handle());
    self.EndDialog(CommandId::Cancel);
  };
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
}

TEST_P(DialogTest, OkSavesTheControlsIntoTheMembersAndEndsTheDialog) {
  ExchangeDialog dialog;
  dialog.onInit = [](ExchangeDialog& self) {
    self.Control(IDC_SERVER).SetText(u"10.0.0.1");
    self.Control(IDC_DESKTOP_SHORTCUT).Send(ButtonMsg::SetCheck, CheckState::Unchecked);
    self.Self().Send(Msg::Command, CommandWParam(CommandId::Ok));
  };
  EXPECT_EQ(dialog.DoModal(), CommandId::Ok);
  EXPECT_EQ(dialog.serverText, u"10.0.0.1");
  EXPECT_EQ(dialog.userText, u"alice");
  EXPECT_EQ(dialog.addDesktopShortcut, 0);
}

TEST_P(DialogTest, HandlerTableRoutesCommandsAndPrivateMessagesWithTheirResults) {
  ExchangeDialog dialog;
  dialog.onInit = [](ExchangeDialog& self) {
    EXPECT_EQ(self.Self().Send(kAsk, 7, -9), 4242);
    // A notification other than a click is not the command.
    self.Self().Send(Msg::Command, CommandWParam(IDC_DESKTOP_SHORTCUT, 0x0300));
    self.Self().Send(Msg::Command, CommandWParam(IDC_DESKTOP_SHORTCUT));
    self.Self().Send(Msg::Command, CommandWParam(CommandId::Cancel));
  };
  EXPECT_EQ(dialog.DoModal(), CommandId::Cancel);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"ask 7 -9", "check box"}));
  EXPECT_EQ(dialog.Handle(), WindowHandle::None) << "no handle once the window is gone";
}

TEST_P(DialogTest, MessagesFromAnotherThreadAreHandledOnTheDialogsThread) {
  ExchangeDialog dialog;
  MessageResult answer = 0;
  std::vector<std::string> order;
  std::thread worker;
  dialog.onInit = [&](ExchangeDialog& self) {
    const Window window = self.Self();
    worker = std::thread([&, window] {
      answer = window.Send(kAsk, 1, 2);
      order.push_back("send returned after " + std::to_string(dialog.events.size()) + " event");
      EXPECT_TRUE(window.Post(kFinish, 77));
    });
  };
  EXPECT_EQ(dialog.DoModal(), 77);
  worker.join();
  EXPECT_EQ(answer, 4242);
  EXPECT_EQ(dialog.askThread, std::this_thread::get_id());
  EXPECT_EQ(order, (std::vector<std::string>{"send returned after 1 event"}));
}

TEST_P(DialogTest, TimerComesEachIntervalUntilKilled) {
  constexpr TimerId kTimer = 7;
  ExchangeDialog dialog;
  dialog.onInit = [](ExchangeDialog& self) { EXPECT_TRUE(self.Self().SetTimer(kTimer, 10)); };
  auto* headless = windows_.Headless();
  if (headless) {
    // The in-memory clock moves only when told.
    headless->WhenShown(IDD_CREATE_DIALOG, [&](WindowHandle) {
      headless->AdvanceClock(std::chrono::milliseconds(9));
      EXPECT_TRUE(dialog.events.empty()) << "not before its interval";
      headless->AdvanceClock(std::chrono::milliseconds(1));
      EXPECT_EQ(dialog.ticks, 1);
      // Several intervals missed come as one message.
      headless->AdvanceClock(std::chrono::milliseconds(35));
      EXPECT_EQ(headless->LiveTimerCount(), 0);
      headless->AdvanceClock(std::chrono::milliseconds(100));
    });
  }
  EXPECT_EQ(dialog.DoModal(), CommandId::Ok);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"timer 7", "timer 7"}));
}

TEST_P(DialogTest, SendingToAWindowThatIsGoneGivesZero) {
  ExchangeDialog dialog;
  WindowHandle gone = WindowHandle::None;
  dialog.onInit = [&](ExchangeDialog& self) {
    gone = self.Handle();
    self.EndDialog(CommandId::Cancel);
  };
  dialog.DoModal();
  MessageResult result = -1;
  std::thread([&] { result = CurrentWindowSystem().Send(gone, kAsk, 0, 0); }).join();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(CurrentWindowSystem().Post(gone, kAsk, 0, 0));
}

TEST_P(DialogTest, MissingTemplateGivesMinusOne) {
  Dialog dialog(4242);
  EXPECT_EQ(dialog.DoModal(), -1);
}

INSTANTIATE_TEST_SUITE_P(Systems, DialogTest, testing::ValuesIn(WindowSystemCases()), CaseName());

}  // namespace
