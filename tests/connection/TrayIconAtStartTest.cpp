// The notification-area icon when the shell cannot take it yet (Explorer
// still starting at logon, or too busy to answer in time): the window
// tries the add again on a timer, a bounded number of times, takes an add
// that the shell answered too late but made as made, and never hides
// while it has no icon to be brought back from.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "connection/TrayIcon.h"
#include "connection/WindowNotices.h"
#include "tests/connection/WindowTestFolder.h"

namespace orvex {

namespace {

namespace ui = platform::ui;

constexpr const char* kConnected = "Initialization Sequence Completed";
constexpr std::chrono::milliseconds kRetryInterval{TrayIcon::kRetryIntervalMs};

class TrayIconAtStartTest : public testing::Test {
 protected:
  ~TrayIconAtStartTest() override { System().FailNextIconAdds(0, false); }

  static platform::headless::HeadlessWindowSystem& System() { return ConnectionWindowDriver::System(); }

  void Open(int failingAdds, bool takenAnyway) {
    folder_.WriteConnection("wait\n");
    System().FailNextIconAdds(failingAdds, takenAnyway);
    window_ = folder_.Open();
    ASSERT_TRUE(window_->Opened());
  }
  std::optional<ui::NotifyIconRecord> Icon() const { return System().NotifyIconOf(window_->Window()); }
  int Adds() const {
    const auto calls = window_->IconCalls();
    return static_cast<int>(std::ranges::count_if(
        calls, [](const ConnectionWindowDriver::IconCall& call) { return call.action == ui::NotifyIconAction::Add; }));
  }
  // One interval of the retry timer passes, and the window has handled it.
  void OneRetryLater() const { System().AdvanceClock(kRetryInterval); }

  WindowTestFolder folder_;
  std::unique_ptr<ConnectionWindowDriver> window_;
};

TEST_F(TrayIconAtStartTest, ConnectedWindowWithoutIconStaysShownAndHidesOnceARetryAddsIt) {
  // The first add, the one the connected state brings, and one retry fail.
  ASSERT_NO_FATAL_FAILURE(Open(3, false));
  EXPECT_FALSE(Icon());

  window_->DeliverLine(kConnected);
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  EXPECT_FALSE(Icon());
  EXPECT_TRUE(window_->Visible()) << "hidden without an icon to bring it back";

  OneRetryLater();
  EXPECT_FALSE(Icon());
  EXPECT_TRUE(window_->Visible());

  OneRetryLater();
  const auto icon = Icon();
  ASSERT_TRUE(icon) << "the retry did not add the icon";
  // The state as it is now, without the balloon whose moment has passed.
  EXPECT_EQ(ui::RecordText(icon->tip), window_->TitleOf(ConnectionState::Connected));
  EXPECT_EQ(icon->flags & ui::NotifyIconFlag::Info, 0u);
  EXPECT_FALSE(window_->Visible()) << "the window did not hide once its icon was there";
  EXPECT_EQ(Adds(), 4);

  // Added, the icon is not added again.
  OneRetryLater();
  EXPECT_EQ(Adds(), 4);
}

// The balloon of a state change is not lost to a failed add: the change
// itself tries the add again, balloon and all.
TEST_F(TrayIconAtStartTest, StateChangeWithoutIconAddsItWithItsBalloon) {
  ASSERT_NO_FATAL_FAILURE(Open(1, false));
  window_->DeliverLine(kConnected);
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  const auto icon = Icon();
  ASSERT_TRUE(icon);
  EXPECT_NE(icon->flags & ui::NotifyIconFlag::Info, 0u);
  EXPECT_EQ(ui::RecordText(icon->info), window_->TitleOf(ConnectionState::Connected));
  EXPECT_FALSE(window_->Visible());
}

// A shell that answered too late may have made the add all the same: the
// window finds the icon there and neither adds it twice nor stays shown.
TEST_F(TrayIconAtStartTest, AddTheShellMadeDespiteItsAnswerCountsAsTheIcon) {
  ASSERT_NO_FATAL_FAILURE(Open(1, true));
  ASSERT_TRUE(Icon());
  window_->DeliverLine(kConnected);
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  EXPECT_FALSE(window_->Visible());
  OneRetryLater();
  EXPECT_EQ(Adds(), 1) << "the icon was added again";
  EXPECT_EQ(ui::RecordText(Icon()->tip), window_->TitleOf(ConnectionState::Connected));
}

// The retries end; the shell's own announcement of its notification area
// still brings the icon, and with it the hide the window waited for.
TEST_F(TrayIconAtStartTest, RetriesEndAfterTheirBoundAndTheShellsAnnouncementStillAddsTheIcon) {
  ASSERT_NO_FATAL_FAILURE(Open(TrayIcon::kRetries + 100, false));
  window_->DeliverLine(kConnected);
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  const int beforeRetries = Adds();
  for (int interval = 0; interval < TrayIcon::kRetries + 10; ++interval) OneRetryLater();
  EXPECT_EQ(Adds(), beforeRetries + TrayIcon::kRetries);
  EXPECT_FALSE(Icon());
  EXPECT_TRUE(window_->Visible());

  System().FailNextIconAdds(0, false);
  System().RecreateNotificationArea();
  System().Flush(window_->Window());
  ASSERT_TRUE(Icon());
  EXPECT_FALSE(window_->Visible());
}

// A second start of the program, or the user's click, shows the window:
// the hide it was waiting for is off.
TEST_F(TrayIconAtStartTest, ShowingTheWindowCancelsTheHideThatWaitsForTheIcon) {
  ASSERT_NO_FATAL_FAILURE(Open(2, false));
  window_->DeliverLine(kConnected);
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  ASSERT_TRUE(window_->Notice(kShowRunningNotice));
  OneRetryLater();
  ASSERT_TRUE(Icon());
  EXPECT_TRUE(window_->Visible());
}

// Close while a child runs hides the window to its icon; without the icon
// it stays until the icon is there.
TEST_F(TrayIconAtStartTest, CloseWhileConnectingWaitsForTheIconToHide) {
  ASSERT_NO_FATAL_FAILURE(Open(TrayIcon::kRetries, false));
  ASSERT_TRUE(window_->Connect(std::u16string(kServer), std::u16string(kUser), std::u16string(kPassword)));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  ASSERT_TRUE(window_->Click(ui::CommandId::Cancel));
  EXPECT_TRUE(window_->Visible());

  System().FailNextIconAdds(0, false);
  OneRetryLater();
  ASSERT_TRUE(Icon());
  EXPECT_FALSE(window_->Visible());
}

}  // namespace

}  // namespace orvex
