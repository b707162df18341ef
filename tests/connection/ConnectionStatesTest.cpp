// The connection window's states as the child's output moves them, and
// what each shows: title, window icons, notification-area icon and balloon,
// the Connect/Disconnect button, and whether the window is hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "connection/ConnectionState.h"
#include "connection/StateIcon.h"
#include "connection/WindowNotices.h"
#include "platform/CodePage.h"
#include "platform/NamedEvent.h"
#include "resources/resource.h"
#include "tests/connection/WindowTestFolder.h"
#include "tests/support/NamedCase.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;

constexpr const char* kConnectedThenWait = "put Initialization Sequence Completed\\n\nwait\n";
constexpr std::string_view kConnectedLine = "Sat Jan  6 12:00:00 2024 Initialization Sequence Completed";
constexpr std::string_view kRestartingLine =
    "Sat Jan  6 12:00:05 2024 SIGUSR1[soft,ping-restart] received, process restarting";

class ConnectionStatesTest : public testing::Test {
 protected:
  void Open(std::string_view script) {
    folder_.WriteConnection(script);
    window_ = folder_.Open();
    ASSERT_TRUE(window_->Opened());
  }

  bool EverShown(ConnectionState state) const {
    const auto calls = window_->IconCalls();
    return std::any_of(calls.begin(), calls.end(),
                       [&](const auto& call) { return call.title == window_->TitleOf(state); });
  }

  // What the window showed when it entered `state`, as the state's row
  // says.
  void ExpectShows(const ConnectionWindowDriver::IconCall& shown, ConnectionState state) const {
    const ui::IconImages icon = ConnectionWindowDriver::System().LoadIconResource(StateInfo(state).icon);
    const bool balloon = StateInfo(state).balloon;
    EXPECT_EQ(shown.title, window_->TitleOf(state));
    EXPECT_EQ(shown.action, ui::NotifyIconAction::Modify);
    EXPECT_EQ(shown.bigIcon, icon.bigIcon);
    EXPECT_EQ(shown.smallIcon, icon.smallIcon);
    const ui::NotifyIconRecord& record = shown.record;
    // The notification area shows icons at the small size.
    EXPECT_EQ(record.icon, icon.smallIcon);
    EXPECT_EQ(ui::RecordText(record.tip), shown.title);
    EXPECT_EQ((record.flags & ui::NotifyIconFlag::Info) != 0, balloon);
    EXPECT_EQ(record.timeout, balloon ? kBalloonTimeoutMs : 0u);
    EXPECT_EQ(ui::RecordText(record.info), balloon ? shown.title : u"");
    EXPECT_EQ(ui::RecordText(record.infoTitle), balloon ? shown.title : u"");
    EXPECT_EQ(record.infoFlags, 0u);
  }

  void Disconnect() {
    ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnecting));
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  }

  WindowTestFolder folder_;
  std::unique_ptr<ConnectionWindowDriver> window_;
};

TEST_F(ConnectionStatesTest, ConnectHideShowDisconnect) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));

  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  const auto connected = window_->WaitForState(ConnectionState::Connected);
  ASSERT_TRUE(connected);
  EXPECT_EQ(window_->Title(), u"Orvex - " + folder_.Name() + u" is Connected");
  ExpectShows(*connected, ConnectionState::Connected);
  EXPECT_FALSE(window_->Visible());
  EXPECT_EQ(window_->Text(ui::CommandId::Ok), u"Disconnect");
  EXPECT_TRUE(window_->Enabled(ui::CommandId::Ok));
  EXPECT_TRUE(window_->Log().ends_with(u"Initialization Sequence Completed\r\n"));

  EXPECT_TRUE(window_->Tray(ui::TrayEvent::LeftButtonDown));
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(window_->InFront());

  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  const auto disconnecting = window_->WaitForState(ConnectionState::Disconnecting);
  ASSERT_TRUE(disconnecting);
  ExpectShows(*disconnecting, ConnectionState::Disconnecting);
  EXPECT_TRUE(disconnecting->log.ends_with(u"CLICK disconnect button\r\n"));
  EXPECT_EQ(disconnecting->button, u"Disconnect");
  EXPECT_FALSE(disconnecting->buttonEnabled);

  const auto disconnected = window_->WaitForState(ConnectionState::Disconnected);
  ASSERT_TRUE(disconnected);
  EXPECT_EQ(window_->Title(), u"Orvex - " + folder_.Name() + u" is Disconnected");
  ExpectShows(*disconnected, ConnectionState::Disconnected);
  EXPECT_TRUE(window_->Log().ends_with(u"CLICK disconnect button\r\nDisconnected\r\n"));
  EXPECT_EQ(window_->Text(ui::CommandId::Ok), u"Connect");
  EXPECT_TRUE(window_->Enabled(ui::CommandId::Ok));
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(window_->InFront());
}

TEST_F(ConnectionStatesTest, ConnectingAndDisconnectingShowTheBusyIconWithoutBalloon) {
  ASSERT_NO_FATAL_FAILURE(Open("put starting\\n\nwait\n"));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  const auto connecting = window_->WaitForState(ConnectionState::Connecting);
  ASSERT_TRUE(connecting);
  ExpectShows(*connecting, ConnectionState::Connecting);
  EXPECT_EQ(connecting->button, u"Disconnect");
  EXPECT_TRUE(connecting->buttonEnabled);
  EXPECT_TRUE(window_->Visible());

  // Disconnect while still connecting.
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  const auto disconnecting = window_->WaitForState(ConnectionState::Disconnecting);
  ASSERT_TRUE(disconnecting);
  ExpectShows(*disconnecting, ConnectionState::Disconnecting);
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  EXPECT_FALSE(EverShown(ConnectionState::Connected));
}

TEST_F(ConnectionStatesTest, TwoLinesInOneReadTheSecondRestarting) {
  ASSERT_NO_FATAL_FAILURE(
      Open("put opening\\n\nput SIGUSR1[soft,ping-restart] received, process restarting\\n\nwait\n"));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  const auto reconnecting = window_->WaitForState(ConnectionState::Reconnecting);
  ASSERT_TRUE(reconnecting);
  EXPECT_TRUE(window_->Log().ends_with(u"opening\r\nSIGUSR1[soft,ping-restart] received, process restarting\r\n"));
  ExpectShows(*reconnecting, ConnectionState::Reconnecting);
  EXPECT_TRUE(window_->Visible());
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

TEST_F(ConnectionStatesTest, LineWithBothPhrasesIsConnected) {
  ASSERT_NO_FATAL_FAILURE(Open("put Initialization Sequence Completed after process restarting\\n\nwait\n"));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  EXPECT_FALSE(EverShown(ConnectionState::Reconnecting));
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

TEST_F(ConnectionStatesTest, EveryCompletionHidesTheWindowAgain) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  EXPECT_TRUE(window_->Tray(ui::TrayEvent::RightButtonDown));
  ASSERT_TRUE(window_->Visible());
  // The reader thread's next line, as it hands it over.
  window_->DeliverLine("Initialization Sequence Completed");
  EXPECT_FALSE(window_->Visible());
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

// The log is text: a NUL byte that a child prints ends its line there, and
// neither the rest of that line nor the lines after it are lost to it.
TEST_F(ConnectionStatesTest, LineWithANulByteShowsUpToIt) {
  ASSERT_NO_FATAL_FAILURE(Open("wait\n"));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  const std::string_view withNul("before\0Initialization Sequence Completed", 40);
  window_->DeliverLine(withNul);
  window_->DeliverLine("after");
  EXPECT_TRUE(window_->Log().ends_with(u"before\r\nafter\r\n")) << window_->Describe();
  EXPECT_FALSE(EverShown(ConnectionState::Connected)) << "the phrase after the NUL counted";
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

TEST_F(ConnectionStatesTest, ChildEndingByItselfBringsTheWindowBack) {
  ASSERT_NO_FATAL_FAILURE(Open("put AUTH: Received control message: AUTH_FAILED\\n\nexit 0\n"));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  const auto disconnected = window_->WaitForState(ConnectionState::Disconnected);
  ASSERT_TRUE(disconnected);
  ExpectShows(*disconnected, ConnectionState::Disconnected);
  EXPECT_TRUE(window_->Log().ends_with(u"AUTH_FAILED\r\nDisconnected\r\n"));
  EXPECT_TRUE(window_->InFront());
  // A new Connect can follow.
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
}

TEST_F(ConnectionStatesTest, CloseWhileAChildRunsHidesAndTheConnectionGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  EXPECT_TRUE(window_->Tray(ui::TrayEvent::LeftButtonDown));
  ASSERT_TRUE(window_->Click(ui::CommandId::Cancel));
  EXPECT_FALSE(window_->Visible());
  EXPECT_EQ(window_->IconCalls().back().action, ui::NotifyIconAction::Modify);
  EXPECT_EQ(window_->Title(), window_->TitleOf(ConnectionState::Connected));
  ASSERT_NO_FATAL_FAILURE(Disconnect());
  EXPECT_TRUE(window_->Visible());
}

TEST_F(ConnectionStatesTest, CloseWhenNoChildRunsEndsTheWindowAndRemovesTheIcon) {
  ASSERT_NO_FATAL_FAILURE(Open("exit 0\n"));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  ASSERT_TRUE(window_->Click(ui::CommandId::Cancel));
  EXPECT_EQ(window_->WaitForEnd(), ui::CommandId::Cancel);
  const auto calls = window_->IconCalls();
  EXPECT_EQ(calls.back().action, ui::NotifyIconAction::Delete);
  EXPECT_EQ(calls.back().record.owner, window_->Window());
}

TEST_F(ConnectionStatesTest, DestroyingTheWindowStopsTheChildAndDeliversNothingMore) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  window_->Destroy();
  // The exit event ends the child at once; the window does not wait long.
  ASSERT_TRUE(window_->WaitForEnd().has_value());
  const auto calls = window_->IconCalls();
  EXPECT_EQ(calls.back().action, ui::NotifyIconAction::Delete);
  EXPECT_FALSE(EverShown(ConnectionState::Disconnected));
}

TEST_F(ConnectionStatesTest, ConnectAsSoonAsDisconnectedRunsTheChildUntilToldToStop) {
  ASSERT_NO_FATAL_FAILURE(Open("put running\\n\nwait\n"));
  // The runner before may still be letting go of the exit event, set, when
  // the next Connect comes; a child that found it set would end at once.
  constexpr int kRounds = 25;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting)) << window_->Describe();
    ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
    const auto next = window_->WaitForNextState();
    ASSERT_TRUE(next);
    ASSERT_EQ(next->title, window_->TitleOf(ConnectionState::Disconnecting)) << "the child ended before Disconnect";
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  }
}

TEST_F(ConnectionStatesTest, ChildThatClosesItsOutputKeepsTheConnectionUntilItEnds) {
  // A site's template may send OpenVPN's log to a file: the pipe ends while
  // OpenVPN goes on.
  ASSERT_NO_FATAL_FAILURE(Open("put starting\\n\nclose\nwait\n"));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  EXPECT_EQ(window_->Text(ui::CommandId::Ok), u"Disconnect");
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  const auto next = window_->WaitForNextState();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->title, window_->TitleOf(ConnectionState::Disconnecting))
      << "Connect was offered while the child still ran";
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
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
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  // The window's thread is busy with the notification area's click when the
  // window is destroyed, and the reader is sending it a line meanwhile.
  window_->HoldWindowInFront();
  ASSERT_TRUE(ConnectionWindowDriver::System().PostTrayEvent(window_->Window(), 0, ui::TrayEvent::LeftButtonDown));
  ASSERT_TRUE(window_->WaitUntilWindowHeld());
  ASSERT_TRUE(ConnectionWindowDriver::System().WaitForWaitingSender(window_->Window(), kWindowPatience));
  window_->Destroy();
  window_->LetWindowGo();
  // The window waits for the child at its end: ending within the patience
  // (far less than that wait's own limit) means the child has ended.
  ASSERT_TRUE(window_->WaitForEnd().has_value()) << "the window's end waits for a child that cannot write";
  EXPECT_EQ(window_->IconCalls().back().action, ui::NotifyIconAction::Delete);
  EXPECT_FALSE(EverShown(ConnectionState::Disconnected));
}

TEST_F(ConnectionStatesTest, SecondStartShowsTheWindowAndNoOtherNoticeDoes) {
  ASSERT_NO_FATAL_FAILURE(Open(kConnectedThenWait));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected));
  ASSERT_FALSE(window_->Visible());
  EXPECT_TRUE(window_->Notice(kShowRunningNotice + 1));
  EXPECT_TRUE(window_->Notice(kLogUploadedNotice));
  EXPECT_FALSE(window_->Visible());
  EXPECT_TRUE(window_->Notice(kShowRunningNotice));
  EXPECT_TRUE(window_->Visible());
  EXPECT_TRUE(window_->InFront());
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

// A line the child writes in two parts, the first read by the reader
// before the second is written, reaches the window whole and once: its
// phrase moves the state although neither part holds all of it.
TEST_F(ConnectionStatesTest, LineCutAcrossTwoReadsArrivesWhole) {
  const std::u16string goName = u"Orvex." + folder_.Name() + u".Go";
  platform::NamedEvent go(goName);
  ASSERT_NO_FATAL_FAILURE(Open("put " + std::string(kRestartingLine) + "\\nInitialization Seq\nawait " +
                               platform::WideToNarrow(goName) + "\nput uence Completed\\n\nwait\n"));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  // The line before the cut has come, and with it the read that ends in
  // the cut line's first part; the rest is not written yet.
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Reconnecting)) << window_->Describe();
  EXPECT_FALSE(EverShown(ConnectionState::Connected));
  EXPECT_TRUE(window_->Log().ends_with(platform::NarrowToWide(kRestartingLine) + u"\r\n")) << window_->Describe();

  go.Set();
  const auto connected = window_->WaitForState(ConnectionState::Connected);
  ASSERT_TRUE(connected) << window_->Describe();
  ExpectShows(*connected, ConnectionState::Connected);
  const std::u16string log = window_->Log();
  EXPECT_TRUE(log.ends_with(platform::NarrowToWide(kRestartingLine) + u"\r\nInitialization Sequence Completed\r\n"))
      << platform::WideToNarrow(log);
  EXPECT_EQ(log.find(u"Initialization Seq"), log.rfind(u"Initialization Seq")) << platform::WideToNarrow(log);
  ASSERT_NO_FATAL_FAILURE(Disconnect());
}

// The lines of one read, handed over together, each with what it brings.
struct ReadCase : NamedCase {
  std::vector<std::string_view> lines;
  // The states shown for them, in order.
  std::vector<ConnectionState> states;
  bool hidden;
};

// What the window did for a case's lines: every notification-area call
// (the record without its owner, which is each window's own) with the
// title and visibility of that moment, and whether the window showed
// after the last line.
struct ReadOutcome {
  struct Call {
    ui::NotifyIconAction action;
    ui::NotifyIconRecord record;
    std::u16string title;
    bool windowVisible;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  bool visibleAfter;
  bool operator==(const ReadOutcome&) const = default;
};

void PrintTo(const ReadOutcome& outcome, std::ostream* out) {
  for (const ReadOutcome::Call& call : outcome.calls)
    *out << "\n  " << platform::WideToNarrow(call.title)
         << ((call.record.flags & ui::NotifyIconFlag::Info) ? " balloon" : "")
         << (call.windowVisible ? " shown" : " hidden");
  *out << "\n  then " << (outcome.visibleAfter ? "shown" : "hidden");
}

class OneReadConnectionStatesTest : public ConnectionStatesTest, public testing::WithParamInterface<ReadCase> {
 protected:
  // Connects a fresh window, hands it the case's lines with `deliver` and
  // gives what it did for them; disconnects it after.
  template <typename Deliver>
  void Observe(Deliver deliver, std::vector<ConnectionWindowDriver::IconCall>& calls, ReadOutcome& outcome) {
    window_.reset();
    ASSERT_NO_FATAL_FAILURE(Open("wait\n"));
    ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
    const std::size_t before = window_->IconCalls().size();
    deliver(*window_);
    const auto all = window_->IconCalls();
    calls.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    for (const auto& call : calls) {
      ui::NotifyIconRecord record = call.record;
      record.owner = ui::WindowHandle::None;
      outcome.calls.push_back({call.action, record, call.title, call.windowVisible});
    }
    outcome.visibleAfter = window_->Visible();
    ASSERT_NO_FATAL_FAILURE(Disconnect());
  }
};

TEST_P(OneReadConnectionStatesTest, MovesTheStatesAsItsLinesOneByOneDo) {
  const ReadCase& read = GetParam();
  std::vector<ConnectionWindowDriver::IconCall> byLineCalls, byReadCalls;
  ReadOutcome byLine, byRead;
  ASSERT_NO_FATAL_FAILURE(Observe(
      [&](ConnectionWindowDriver& window) {
        for (const std::string_view line : read.lines) window.DeliverLine(line);
      },
      byLineCalls, byLine));
  ASSERT_NO_FATAL_FAILURE(
      Observe([&](ConnectionWindowDriver& window) { window.DeliverRead(read.lines); }, byReadCalls, byRead));

  EXPECT_EQ(byRead, byLine);
  ASSERT_EQ(byReadCalls.size(), read.states.size());
  for (std::size_t i = 0; i < read.states.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectShows(byReadCalls[i], read.states[i]);
  }
  EXPECT_EQ(byRead.visibleAfter, !read.hidden);
}

INSTANTIATE_TEST_SUITE_P(Reads, OneReadConnectionStatesTest,
                         testing::Values(ReadCase{{"ConnectedThenRestarting"},
                                                  {kConnectedLine, kRestartingLine, "plain line"},
                                                  {ConnectionState::Connected, ConnectionState::Reconnecting},
                                                  true},
                                         ReadCase{{"RestartingThenConnected"},
                                                  {kRestartingLine, "resolving", kConnectedLine},
                                                  {ConnectionState::Reconnecting, ConnectionState::Connected},
                                                  true},
                                         ReadCase{{"ConnectedTwice"},
                                                  {kConnectedLine, kConnectedLine},
                                                  {ConnectionState::Connected, ConnectionState::Connected},
                                                  true},
                                         ReadCase{{"PhrasesAmidPlainLines"},
                                                  {"opening", "TLS: handshake", kConnectedLine, "route added", "ping",
                                                   kRestartingLine, "resolving", "waiting"},
                                                  {ConnectionState::Connected, ConnectionState::Reconnecting},
                                                  true},
                                         ReadCase{{"NoPhrase"}, {"one", "two", "three"}, {}, false}),
                         CaseName());

}  // namespace

}  // namespace orvex
