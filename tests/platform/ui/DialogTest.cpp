// The dialog framework's behaviour that does not depend on a user: data
// exchange, the handler table, the built-in commands, timers, and calls and
// notices from another thread. Every case runs on each window system of the
// build.
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ListBox.h"
#include "resources/resource.h"
#include "tests/support/WindowSystemCases.h"

namespace {

namespace ui = platform::ui;

constexpr ui::NoticeId kFinish = 6;
constexpr ui::NoticeId kFirst = 7;
constexpr ui::NoticeId kSecond = 8;

// The create wizard's template with a data exchange like the program's.
class ExchangeDialog : public ui::Dialog {
 public:
  ExchangeDialog() : ui::Dialog(IDD_CREATE_DIALOG, &kHandlers) {}

  std::u16string serverText = u"vpn.example.org";
  std::u16string userText = u"alice";
  int addDesktopShortcut = 1;
  ui::ComboBox protocolBox;
  std::vector<std::string> events;
  // Runs inside OnInitDialog, before the dialog's loop handles anything posted. A test uses it to
  // act on live controls and to queue work for the loop.
  std::function<void(ExchangeDialog&)> onInit;

  // 77 comes back from DoModal, which tells a test that the dialog ended through kFinish and not
  // through OK or Cancel.
  void OnFinish() { EndDialog(77); }
  void OnFirst() { events.push_back("first"); }
  void OnSecond() { events.push_back("second"); }
  void OnShortcutBox() { events.push_back("check box"); }
  int ticks = 0;

 protected:
  void DoDataExchange(ui::DataExchange& exchange) override {
    exchange.Control(IDC_PROTOCOL, protocolBox);
    exchange.Text(IDC_SERVER, serverText, 64);
    exchange.Text(IDC_USER, userText, 64);
    exchange.Check(IDC_DESKTOP_SHORTCUT, addDesktopShortcut);
  }
  bool OnInitDialog() override {
    ui::Dialog::OnInitDialog();
    if (onInit) onInit(*this);
    return true;
  }
  // Ends the dialog at the second tick of a timer.
  void OnTimer(ui::TimerId id) override {
    events.push_back("timer " + std::to_string(id));
    if (++ticks == 2) {
      Self().KillTimer(id);
      EndDialog(ui::CommandId::Ok);
    }
  }

 private:
  static const ui::HandlerTable<ExchangeDialog> kHandlers;
};

const ui::HandlerTable<ExchangeDialog> ExchangeDialog::kHandlers = {
    ui::OnNotice(kFinish, &ExchangeDialog::OnFinish),
    ui::OnNotice(kFirst, &ExchangeDialog::OnFirst),
    ui::OnNotice(kSecond, &ExchangeDialog::OnSecond),
    ui::OnCommand(IDC_DESKTOP_SHORTCUT, &ExchangeDialog::OnShortcutBox),
};

class DialogTest : public testing::TestWithParam<WindowSystemCase> {
 protected:
  // GoogleTest builds a new fixture for each test, so windows, timers and queued notices do not
  // carry over from one case to the next.
  CaseWindowSystem windows_{GetParam()};
};

TEST_P(DialogTest, InitialisationLoadsTheMembersIntoTheControls) {
  ExchangeDialog dialog;
  dialog.onInit = [this](ExchangeDialog& self) {
    EXPECT_EQ(self.Control(IDC_SERVER).Text(), u"vpn.example.org");
    EXPECT_EQ(self.Control(IDC_USER).Text(), u"alice");
    EXPECT_EQ(windows_.Inspection().TextLimit(self.Control(IDC_SERVER).Handle()), 64);
    EXPECT_TRUE(ui::CurrentWindowSystem().IsChecked(self.Control(IDC_DESKTOP_SHORTCUT).Handle()));
    EXPECT_EQ(self.protocolBox.Handle(), self.Control(IDC_PROTOCOL).Handle());
    self.EndDialog(ui::CommandId::Cancel);
  };
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Cancel);
}

TEST_P(DialogTest, OkSavesTheControlsIntoTheMembersAndEndsTheDialog) {
  ExchangeDialog dialog;
  dialog.onInit = [this](ExchangeDialog& self) {
    self.Control(IDC_SERVER).SetText(u"10.0.0.1");
    ui::CurrentWindowSystem().SetChecked(self.Control(IDC_DESKTOP_SHORTCUT).Handle(), false);
    EXPECT_TRUE(windows_.SendCommand(self.Handle(), ui::CommandId::Ok, ui::CommandEvent::Clicked));
  };
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Ok);
  EXPECT_EQ(dialog.serverText, u"10.0.0.1");
  EXPECT_EQ(dialog.userText, u"alice");
  EXPECT_EQ(dialog.addDesktopShortcut, 0);
}

// Notices come in the order they were posted, once the dialog's loop runs.
TEST_P(DialogTest, HandlerTableRoutesClicksAndNoticesInTheirOrder) {
  ExchangeDialog dialog;
  dialog.onInit = [this](ExchangeDialog& self) {
    const ui::Window window = self.Self();
    EXPECT_TRUE(window.PostNotice(kFirst));
    EXPECT_TRUE(window.PostNotice(kSecond));
    EXPECT_TRUE(window.PostNotice(99)) << "queued, and dropped by a dialog that does not handle it";
    EXPECT_TRUE(window.PostNotice(kFinish));
    // Anything but a click is not the command.
    for (const ui::CommandEvent event :
         {ui::CommandEvent::Other, ui::CommandEvent::SelectionChanged, ui::CommandEvent::Clicked}) {
      EXPECT_TRUE(windows_.SendCommand(window.Handle(), IDC_DESKTOP_SHORTCUT, event));
    }
    EXPECT_EQ(self.events, (std::vector<std::string>{"check box"})) << "the notices wait for the loop";
  };
  EXPECT_EQ(dialog.DoModal(), 77);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"check box", "first", "second"}));
  EXPECT_EQ(dialog.Handle(), ui::WindowHandle::None) << "no handle once the window is gone";
}

TEST_P(DialogTest, CallFromAnotherThreadRunsOnTheDialogsThreadBeforeSendCallReturns) {
  ExchangeDialog dialog;
  std::thread::id ranOn;
  bool ranBeforeReturn = false;
  std::thread worker;
  dialog.onInit = [&](ExchangeDialog& self) {
    const ui::Window window = self.Self();
    worker = std::thread([&, window] {
      bool ran = false;
      EXPECT_TRUE(window.SendCall([&] {
        ranOn = std::this_thread::get_id();
        ran = true;
      }));
      ranBeforeReturn = ran;
      EXPECT_TRUE(window.PostNotice(kFinish));
    });
  };
  EXPECT_EQ(dialog.DoModal(), 77);
  worker.join();
  EXPECT_TRUE(ranBeforeReturn);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A thread waiting with WaitAnsweringSentMessages runs a call sent to its
// window meanwhile, and leaves the notice posted before it queued.
TEST_P(DialogTest, SentCallOvertakesAPostedNotice) {
  ExchangeDialog dialog;
  std::promise<void> called;
  std::thread worker;
  dialog.onInit = [&](ExchangeDialog& self) {
    const ui::Window window = self.Self();
    EXPECT_TRUE(window.PostNotice(kFirst));
    worker = std::thread([&, window] {
      EXPECT_TRUE(window.SendCall([&] {
        dialog.events.push_back("call");
        called.set_value();
      }));
      EXPECT_TRUE(window.PostNotice(kFinish));
    });
    auto done = called.get_future();
    EXPECT_TRUE(ui::CurrentWindowSystem().WaitAnsweringSentMessages(
        [&] { return done.wait_for(std::chrono::seconds(20)) == std::future_status::ready; }));
    EXPECT_EQ(self.events, (std::vector<std::string>{"call"}));
  };
  EXPECT_EQ(dialog.DoModal(), 77);
  worker.join();
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"call", "first"}));
}

TEST_P(DialogTest, TimerComesEachIntervalUntilKilled) {
  constexpr ui::TimerId kTimer = 7;
  ExchangeDialog dialog;
  dialog.onInit = [](ExchangeDialog& self) { EXPECT_TRUE(self.Self().SetTimer(kTimer, 10)); };
  auto* headless = windows_.Headless();
  if (headless) {
    // The in-memory clock moves only when told.
    headless->WhenShown(IDD_CREATE_DIALOG, [&](ui::WindowHandle) {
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
  EXPECT_EQ(dialog.DoModal(), ui::CommandId::Ok);
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"timer 7", "timer 7"}));
}

TEST_P(DialogTest, CallToAWindowThatIsGoneFailsAndNeverRuns) {
  ExchangeDialog dialog;
  ui::WindowHandle gone = ui::WindowHandle::None;
  dialog.onInit = [&](ExchangeDialog& self) {
    gone = self.Handle();
    self.EndDialog(ui::CommandId::Cancel);
  };
  dialog.DoModal();
  bool sent = true;
  bool ran = false;
  std::thread([&] { sent = ui::CurrentWindowSystem().SendCall(gone, [&] { ran = true; }); }).join();
  EXPECT_FALSE(sent);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(ui::CurrentWindowSystem().SendCall(gone, [&] { ran = true; })) << "nor from this thread";
  EXPECT_FALSE(ran);
  EXPECT_FALSE(ui::CurrentWindowSystem().PostNotice(gone, kFinish));
}

TEST_P(DialogTest, MissingTemplateGivesMinusOne) {
  ui::Dialog dialog(4242);
  EXPECT_EQ(dialog.DoModal(), -1);
}

INSTANTIATE_TEST_SUITE_P(Systems, DialogTest, testing::ValuesIn(WindowSystemCases()), CaseName());

}  // namespace
