// The connection window's states as the child's output moves them, and
// what each shows: title, window icons, notification-area icon and balloon,
// the Connect/Disconnect button, and whether the window is hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "connection/StateIcon.h"
#include "connection/WindowMessages.h"
#include "platform/ui/Messages.h"
#include "resources/resource.h"
#include "tests/connection/WindowTestFolder.h"
#include "text/Texts.h"

namespace {

using namespace platform::ui;

constexpr const char* kConnectedThenWait = "put Initialization Sequence Completed\\n\nwait\n";

class ConnectionStatesTest : public testing::Test {
 protected:
  void Open(std::string_view script) {
    folder_.WriteConnection(script);
    window_ = folder_.Open();
    ASSERT_TRUE(window_->Opened());
  }

  IconImages Icon(int id) const { return ConnectionWindowDriver::System().LoadIconResource(id); }

  bool EverShown(StringId state) const {
    const auto calls = window_->IconCalls();
    return std::any_of(calls.begin(), calls.end(),
                       [&](const auto& call) { return call.title == window_->TitleOf(state); });
  }

  // What the window showed when it entered a state, besides its title.
  static void ExpectShows(const ConnectionWindowDriver::IconCall& shown, const IconImages& icon, bool balloon) {
    EXPECT_EQ(shown.action, NotifyIconAction::Modify);
    EXPECT_EQ(shown.bigIcon, icon.bigIcon);
    EXPECT_EQ(shown.smallIcon, icon.smallIcon);
    const NotifyIconRecord& record = shown.record;
    // The notification area shows icons at the small size.
    EXPECT_EQ(record.icon, icon.smallIcon);
    EXPECT_EQ(RecordText(record.tip), shown.title);
    EXPECT_EQ((record.flags & NotifyIconFlag::Info) != 0, balloon);
    EXPECT_EQ(record.timeout, balloon ? kBalloonTimeoutMs : 0u);
    EXPECT_EQ(RecordText(record.info), balloon ? shown.title : u"");
    EXPECT_EQ(RecordText(record.infoTitle), balloon ? shown.title : u"");
    EXPECT_EQ(record.infoFlags, 0u);
  }

  void Disconnect() {
    ASSERT_TRUE(window_->Click(CommandId::Ok));
    ASSERT_TRUE(window_->WaitForState(TextId::TitleDisconnecting));
    ASSERT_TRUE(window_->WaitForState(TextId::TitleDisconnected));
  }

  WindowTestFolder folder_;
  std::unique_ptr<ConnectionWindowDriver> window_;
};

TEST_F(ConnectionStatesTest, ConnectHideShowDisconnect) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(CommandId::Ok));

  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnecting));
  const auto connected = window_->WaitForState(TextId::TitleConnected);
  ASSERT_TRUE(connected);
  EXPECT_EQ(window_->Title(), u"Orvex - " + folder_.Name() + u" is Connected");
  ExpectShows(*connected, Icon(IDI_CONNECTED), true);
  EXPECT_FALSE(window_->Visible());
  EXPECT_EQ(window_->Text(CommandId::Ok), u"Disconnect");
  EXPECT_TRUE(window_->Enabled(CommandId::Ok));
  EXPECT_TRUE(window_->Log().ends_with(u"Initialization Sequence Completed\r\n"));

  EXPECT_EQ(window_->Send(WM_TRAY_NOTIFY, 0, 0x0201), 0);
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(window_->InFront());

  ASSERT_TRUE(window_->Click(CommandId::Ok));
  const auto disconnecting = window_->WaitForState(TextId::TitleDisconnecting);
  ASSERT_TRUE(disconnecting);
  ExpectShows(*disconnecting, Icon(IDI_BUSY), false);
  EXPECT_TRUE(disconnecting->log.ends_with(u"CLICK disconnect button\r\n"));
  EXPECT_EQ(disconnecting->button, u"Disconnect");
  EXPECT_FALSE(disconnecting->buttonEnabled);

  const auto disconnected = window_->WaitForState(TextId::TitleDisconnected);
  ASSERT_TRUE(disconnected);
  EXPECT_EQ(window_->Title(), u"Orvex - " + folder_.Name() + u" is Disconnected");
  ExpectShows(*disconnected, Icon(IDI_IDLE), true);
  EXPECT_TRUE(window_->Log().ends_with(u"CLICK disconnect button\r\nDisconnected\r\n"));
  EXPECT_EQ(window_->Text(CommandId::Ok), u"Connect");
  EXPECT_TRUE(window_->Enabled(CommandId::Ok));
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(window_->InFront());
}

TEST_F(ConnectionStatesTest, ConnectingAndDisconnectingShowTheBusyIconWithoutBalloon) {
  ASSERT_NO_FATAL_FAILURE(Open("put starting\\n\nwait\n"));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  const auto connecting = window_->WaitForState(TextId::TitleConnecting);
  ASSERT_TRUE(connecting);
  ExpectShows(*connecting, Icon(IDI_BUSY), false);
  EXPECT_EQ(connecting->button, u"Disconnect");
  EXPECT_TRUE(connecting->buttonEnabled);
  EXPECT_TRUE(window_->Visible());

  // Disconnect while still connecting.
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  const auto disconnecting = window_->WaitForState(TextId::TitleDisconnecting);
  ASSERT_TRUE(disconnecting);
  ExpectShows(*disconnecting, Icon(IDI_BUSY), false);
  ASSERT_TRUE(window_->WaitForState(TextId::TitleDisconnected));
  EXPECT_FALSE(EverShown(TextId::TitleConnected));
}

TEST_F(ConnectionStatesTest, TwoLinesInOneReadTheSecondRestarting) {
  ASSERT_NO_FATAL_FAILURE(
      Open("put opening\\n\nput SIGUSR1[soft,ping-restart] received, process restarting\\n\nwait\n"));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  const auto reconnecting = window_->WaitForState(TextId::TitleReconnecting);
  ASSERT_TRUE(reconnecting);
  EXPECT_TRUE(window_->Log().ends_with(u"opening\r\nSIGUSR1[soft,ping-restart] received, process restarting\r\n"));
  ExpectShows(*reconnecting, Icon(IDI_BUSY), true);
  EXPECT_TRUE(window_->Visible());
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

TEST_F(ConnectionStatesTest, LineWithBothPhrasesIsConnected) {
  ASSERT_NO_FATAL_FAILURE(Open("put Initialization Sequence Completed after process restarting\\n\nwait\n"));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnected));
  EXPECT_FALSE(EverShown(TextId::TitleReconnecting));
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

TEST_F(ConnectionStatesTest, EveryCompletionHidesTheWindowAgain) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnected));
  window_->Send(WM_TRAY_NOTIFY, 0, 0x0204);
  ASSERT_TRUE(window_->Visible());
  // The reader thread's next line, as it sends it.
  const std::string line = "Initialization Sequence Completed";
  EXPECT_EQ(window_->Send(WM_RUNNER_LINE, reinterpret_cast<WParam>(line.c_str()), 0), 1);
  EXPECT_FALSE(window_->Visible());
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

TEST_F(ConnectionStatesTest, ChildEndingByItselfBringsTheWindowBack) {
  ASSERT_NO_FATAL_FAILURE(Open("put AUTH: Received control message: AUTH_FAILED\\n\nexit 0\n"));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnecting));
  const auto disconnected = window_->WaitForState(TextId::TitleDisconnected);
  ASSERT_TRUE(disconnected);
  ExpectShows(*disconnected, Icon(IDI_IDLE), true);
  EXPECT_TRUE(window_->Log().ends_with(u"AUTH_FAILED\r\nDisconnected\r\n"));
  EXPECT_TRUE(window_->InFront());
  // A new Connect can follow.
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnecting));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleDisconnected));
}

TEST_F(ConnectionStatesTest, CloseWhileAChildRunsHidesAndTheConnectionGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnected));
  window_->Send(WM_TRAY_NOTIFY, 0, 0x0201);
  ASSERT_TRUE(window_->Click(CommandId::Cancel));
  EXPECT_FALSE(window_->Visible());
  EXPECT_EQ(window_->IconCalls().back().action, NotifyIconAction::Modify);
  EXPECT_EQ(window_->Title(), window_->TitleOf(TextId::TitleConnected));
  ASSERT_NO_FATAL_FAILURE(Disconnect());
  EXPECT_TRUE(window_->Visible());
}

TEST_F(ConnectionStatesTest, CloseWhenNoChildRunsEndsTheWindowAndRemovesTheIcon) {
  ASSERT_NO_FATAL_FAILURE(Open("exit 0\n"));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleDisconnected));
  ASSERT_TRUE(window_->Click(CommandId::Cancel));
  EXPECT_EQ(window_->WaitForEnd(), CommandId::Cancel);
  const auto calls = window_->IconCalls();
  EXPECT_EQ(calls.back().action, NotifyIconAction::Delete);
  EXPECT_EQ(calls.back().record.owner, window_->Window());
}

TEST_F(ConnectionStatesTest, DestroyingTheWindowStopsTheChildAndDeliversNothingMore) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnected));
  window_->Destroy();
  // The exit event ends the child at once; the window does not wait long.
  ASSERT_TRUE(window_->WaitForEnd().has_value());
  const auto calls = window_->IconCalls();
  EXPECT_EQ(calls.back().action, NotifyIconAction::Delete);
  EXPECT_FALSE(EverShown(TextId::TitleDisconnected));
}

TEST_F(ConnectionStatesTest, ConnectAsSoonAsDisconnectedRunsTheChildUntilToldToStop) {
  ASSERT_NO_FATAL_FAILURE(Open("put running\\n\nwait\n"));
  // The runner before may still be letting go of the exit event, set, when
  // the next Connect comes; a child that found it set would end at once.
  constexpr int kRounds = 25;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(window_->Click(CommandId::Ok));
    ASSERT_TRUE(window_->WaitForState(TextId::TitleConnecting)) << window_->Describe();
    ASSERT_TRUE(window_->Click(CommandId::Ok));
    const auto next = window_->WaitForNextState();
    ASSERT_TRUE(next);
    ASSERT_EQ(next->title, window_->TitleOf(TextId::TitleDisconnecting)) << "the child ended before Disconnect";
    ASSERT_TRUE(window_->WaitForState(TextId::TitleDisconnected));
  }
}

TEST_F(ConnectionStatesTest, ChildThatClosesItsOutputKeepsTheConnectionUntilItEnds) {
  // A site's template may send OpenVPN's log to a file: the pipe ends while
  // OpenVPN goes on.
  ASSERT_NO_FATAL_FAILURE(Open("put starting\\n\nclose\nwait\n"));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnecting));
  EXPECT_EQ(window_->Text(CommandId::Ok), u"Disconnect");
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  const auto next = window_->WaitForNextState();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->title, window_->TitleOf(TextId::TitleDisconnecting))
      << "Connect was offered while the child still ran";
  ASSERT_TRUE(window_->WaitForState(TextId::TitleDisconnected));
  const std::u16string log = window_->Log();
  EXPECT_NE(log.find(u"starting\r\n"), log.npos);
  EXPECT_TRUE(log.ends_with(u"CLICK disconnect button\r\nDisconnected\r\n") ||
              log.ends_with(u"CLICK disconnect button\r\nstarting\r\nDisconnected\r\n"));
}

TEST_F(ConnectionStatesTest, DestroyingTheWindowWhileTheReaderSendsAndTheChildFloodsEndsBoth) {
  // The child looks at its exit event only between writes, as OpenVPN
  // does: while the reader waits for the window, the child waits for room
  // in the pipe.
  ASSERT_NO_FATAL_FAILURE(Open("flood a line of output that never ends\\r\\n"));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnecting));
  // The window's thread is busy with the notification area's click when the
  // window is destroyed, and the reader is sending it a line meanwhile.
  window_->HoldWindowInFront();
  ASSERT_TRUE(ConnectionWindowDriver::System().Post(window_->Window(), WM_TRAY_NOTIFY, 0, 0x0201));
  ASSERT_TRUE(window_->WaitUntilWindowHeld());
  ASSERT_TRUE(ConnectionWindowDriver::System().WaitForWaitingSender(window_->Window(), kWindowPatience));
  window_->Destroy();
  window_->LetWindowGo();
  // The window waits for the child at its end: ending within the patience
  // (far less than that wait's own limit) means the child has ended.
  ASSERT_TRUE(window_->WaitForEnd().has_value()) << "the window's end waits for a child that cannot write";
  EXPECT_EQ(window_->IconCalls().back().action, NotifyIconAction::Delete);
  EXPECT_FALSE(EverShown(TextId::TitleDisconnected));
}

TEST_F(ConnectionStatesTest, SecondStartShowsTheWindowOnlyWithLParamZero) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(TextId::TitleConnected));
  ASSERT_FALSE(window_->Visible());
  EXPECT_EQ(window_->Send(WM_SHOW_RUNNING, 0, 1), 0);
  EXPECT_FALSE(window_->Visible());
  EXPECT_EQ(window_->Send(WM_SHOW_RUNNING, 0, 0), 0);
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(window_->InFront());
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

}  // namespace
