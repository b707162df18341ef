// Notices from another process of the user reach a dialog of the in-memory
// window system through its mailbox (platform/ui/headless/WindowMailbox.h). A second
// window system in this process, with no windows of its own, stands for
// the other process: its PostNotice to a handle it does not know goes to
// the mailbox, as a second start of the program does.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/headless/UserActions.h"
#include "resources/resource.h"

namespace {

namespace ui = platform::ui;
using platform::headless::HeadlessWindowSystem;

constexpr ui::NoticeId kShowRunning = 10;
constexpr ui::NoticeId kNotAccepted = 11;

class NoticeDialog : public ui::Dialog {
 public:
  NoticeDialog() : ui::Dialog(IDD_REMOVE_DIALOG, &kHandlers) {}
  std::vector<std::string> events;

 private:
  void OnShowRunning() { events.push_back("show running"); }
  void OnNotAccepted() { events.push_back("not accepted"); }
  static const ui::HandlerTable<NoticeDialog> kHandlers;
};

const ui::HandlerTable<NoticeDialog> NoticeDialog::kHandlers = {
    ui::OnNotice(kShowRunning, &NoticeDialog::OnShowRunning),
    ui::OnNotice(kNotAccepted, &NoticeDialog::OnNotAccepted),
};

TEST(NoticesFromOtherProcessesTest, OnlyAcceptedNoticesArriveInTheirOrder) {
  HeadlessWindowSystem windows;
  HeadlessWindowSystem otherProcess;
  windows.AcceptPostsFromOtherProcesses({kShowRunning});
  NoticeDialog dialog;
  {
    const ui::UseWindowSystem use(windows);
    std::thread ui([&] { dialog.DoModal(); });
    const ui::WindowHandle window = windows.WaitForDialog(IDD_REMOVE_DIALOG);
    ASSERT_NE(window, ui::WindowHandle::None);
    EXPECT_TRUE(otherProcess.PostNotice(window, kShowRunning));
    EXPECT_TRUE(otherProcess.PostNotice(window, kNotAccepted)) << "taken by the mailbox, then dropped";
    EXPECT_TRUE(otherProcess.PostNotice(window, kShowRunning));
    windows.Flush(window);
    platform::headless::PressEscape(windows, window);
    ui.join();
  }
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"show running", "show running"}));
}

}  // namespace
