// SendCall hands a call to a window's thread through the process's table
// of pending calls: only a call entered there runs, on the window's thread,
// and a call message made up by another process runs nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <limits>
#include <thread>

#include "platform/ui/win32/PendingCalls.h"
#include "resources/resource.h"
#include "tests/platform/ui/win32/RecordingHost.h"

namespace {

namespace CommandId = platform::ui::CommandId;
namespace win32 = platform::win32;

// Keys and parameters another process could send with the call message:
// small counters, the largest key, and lParams that would be addresses.
TEST(SendCallTest, MadeUpCallMessagesRunNothing) {
  RecordingHost host([](HWND dialog) {
    for (const WPARAM key : {WPARAM{0}, WPARAM{1}, WPARAM{2}, WPARAM{1000}, std::numeric_limits<WPARAM>::max()}) {
      for (const LPARAM lParam : {LPARAM{0}, LPARAM{0x1000}, LPARAM{-1}}) {
        SendMessageW(dialog, win32::kCallMessage, key, lParam);
      }
      PostMessageW(dialog, win32::kCallMessage, key, 0);
    }
    // Posted last: everything posted before it has been handled by then.
    PostMessageW(dialog, WM_APP + 20, 0, 0);
  });
  host.atNotice = [](HWND dialog, platform::ui::NoticeId) { EndDialog(dialog, CommandId::Ok); };
  EXPECT_EQ(host.Run(IDD_REMOVE_DIALOG), CommandId::Ok);
  EXPECT_EQ(host.calls, 0);
}

TEST(SendCallTest, CallFromAnotherThreadRunsOnTheWindowsThreadBeforeSendCallReturns) {
  std::thread sender;
  DWORD ranOn = 0;
  bool sent = false;
  bool ended = false;
  const DWORD dialogThread = GetCurrentThreadId();
  RecordingHost host([&](HWND dialog) {
    sender = std::thread([&, dialog] {
      auto& system = platform::ui::NativeWindowSystem();
      sent = system.SendCall(win32::FromHwnd(dialog), [&] { ranOn = GetCurrentThreadId(); });
      // Seen only once the call above has run.
      const DWORD seen = ranOn;
      ended = system.SendCall(win32::FromHwnd(dialog),
                              [&, dialog, seen] { EndDialog(dialog, seen == dialogThread ? 1 : 2); });
    });
  });
  EXPECT_EQ(host.Run(IDD_REMOVE_DIALOG), 1) << "the first call had not run when SendCall returned";
  sender.join();
  EXPECT_TRUE(sent);
  EXPECT_TRUE(ended);
  EXPECT_EQ(ranOn, dialogThread);
  EXPECT_EQ(host.calls, 2);
}

TEST(SendCallTest, OnTheWindowsOwnThreadTheCallRunsAtOnce) {
  bool ran = false;
  bool sent = false;
  RecordingHost host([&](HWND dialog) {
    sent = platform::ui::NativeWindowSystem().SendCall(win32::FromHwnd(dialog), [&] { ran = true; });
    EndDialog(dialog, CommandId::Ok);
  });
  host.Run(IDD_REMOVE_DIALOG);
  EXPECT_TRUE(sent);
  EXPECT_TRUE(ran);
}

TEST(SendCallTest, WindowThatIsGoneOrHasNoHostRunsNothing) {
  HWND gone = nullptr;
  RecordingHost host([&](HWND dialog) {
    gone = dialog;
    EndDialog(dialog, CommandId::Ok);
  });
  host.Run(IDD_REMOVE_DIALOG);
  auto& system = platform::ui::NativeWindowSystem();
  bool ran = false;
  EXPECT_FALSE(system.SendCall(win32::FromHwnd(gone), [&] { ran = true; }));

  // A window of this process that is no dialog of the framework.
  const HWND plain = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(system.SendCall(win32::FromHwnd(plain), [&] { ran = true; }));
  DestroyWindow(plain);
  EXPECT_FALSE(ran);
}

// The table alone, with made-up window handles: a key is taken once, by
// its own window only, and the sender learns whether it was taken.
TEST(PendingCallsTest, KeyIsTakenOnceAndOnlyByItsWindow) {
  win32::PendingCalls calls;
  const HWND window = reinterpret_cast<HWND>(std::uintptr_t{0x1000});
  const HWND other = reinterpret_cast<HWND>(std::uintptr_t{0x2000});
  const std::function<void()> call = [] {};

  const auto key = calls.Enter(window, call);
  EXPECT_NE(key, 0u);
  EXPECT_EQ(calls.Take(other, key), nullptr);
  EXPECT_EQ(calls.Take(window, key + 1), nullptr);
  EXPECT_EQ(calls.Take(window, key), &call);
  EXPECT_EQ(calls.Take(window, key), nullptr) << "taken twice";
  EXPECT_TRUE(calls.Withdraw(key)) << "taken, so it ran";

  const auto untaken = calls.Enter(window, call);
  EXPECT_NE(untaken, key);
  EXPECT_FALSE(calls.Withdraw(untaken)) << "never taken";
  EXPECT_EQ(calls.Take(window, untaken), nullptr) << "withdrawn";
}

}  // namespace
