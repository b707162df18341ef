// What the end of a try means for the connect, whatever the sockets: the
// race against sockets that play a script, on a numeric address (which
// resolves without asking anyone).
#include "platform/net/ConnectRace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "tests/support/NamedCase.h"

namespace {

using platform::CancelSignal;
using platform::TcpOutcome;
using platform::WaitLimits;
using platform::tcp::RaceSockets;
using Kind = RaceSockets::Event::Kind;

// Sockets that start as told and then report the scripted events in turn.
class ScriptedSockets final : public RaceSockets {
 public:
  ScriptedSockets(Start start, std::vector<Kind> events) : start_(start), events_(std::move(events)) {}

  void Prepare(std::size_t tries) override { open_.assign(tries, false); }
  Start Begin(std::size_t attempt, const platform::tcp::SocketAddress&) override {
    open_[attempt] = true;
    ++begun;
    return start_;
  }
  void Drop(std::size_t attempt) override {
    open_[attempt] = false;
    ++dropped;
  }
  Event Wait(const CancelSignal&, long long) override {
    ++waits;
    if (events_.empty()) return {Kind::TimedOut};
    const Kind next = events_.front();
    events_.erase(events_.begin());
    return {next, 0};
  }

  int begun = 0;
  int dropped = 0;
  int waits = 0;

 private:
  Start start_;
  std::vector<Kind> events_;
  std::vector<bool> open_;
};

struct RaceCase : NamedCase {
  RaceSockets::Start start;
  std::vector<Kind> events;
  TcpOutcome outcome;
  int dropped;
};

class Race : public testing::TestWithParam<RaceCase> {};

TEST_P(Race, EndsAsItsOneTryEnds) {
  const RaceCase& row = GetParam();
  CancelSignal cancel;
  // The waits are scripted: the limits are never what ends them.
  const WaitLimits limits{platform::SteadyClock::now() + std::chrono::minutes(2), std::chrono::minutes(2), cancel};
  ScriptedSockets sockets(row.start, row.events);
  std::size_t winner = 99;
  EXPECT_EQ(platform::tcp::RaceToConnect("127.0.0.1", 80, limits, sockets, 1000, winner), row.outcome);
  if (row.outcome == TcpOutcome::Done) {
    EXPECT_EQ(winner, 0u);
  }
  EXPECT_EQ(sockets.begun, 1);
  EXPECT_EQ(sockets.dropped, row.dropped);
}

using Start = RaceSockets::Start;

INSTANTIATE_TEST_SUITE_P(
    Ends, Race,
    testing::Values(RaceCase{{"ConnectsAtOnce"}, Start::Connected, {}, TcpOutcome::Done, 0},
                    RaceCase{{"FailsAtOnce"}, Start::Failed, {}, TcpOutcome::Refused, 1},
                    RaceCase{{"ConnectsLater"}, Start::Underway, {Kind::None, Kind::Connected}, TcpOutcome::Done, 0},
                    RaceCase{{"IsRefusedLater"}, Start::Underway, {Kind::Failed}, TcpOutcome::Refused, 1},
                    // With no other address to start, a wait that runs out
                    // is the connect's time-out.
                    RaceCase{{"StaysSilent"}, Start::Underway, {Kind::TimedOut}, TcpOutcome::TimedOut, 0},
                    RaceCase{{"IsCancelled"}, Start::Underway, {Kind::Cancelled}, TcpOutcome::Cancelled, 0},
                    RaceCase{{"WaitBreaks"}, Start::Underway, {Kind::Broken}, TcpOutcome::Broken, 0}),
    CaseName());

TEST(Race, ANameThatDoesNotResolveStartsNoTry) {
  CancelSignal cancel;
  const WaitLimits limits{platform::SteadyClock::now() + std::chrono::minutes(2), std::chrono::minutes(2), cancel};
  ScriptedSockets sockets(Start::Connected, {});
  std::size_t winner = 0;
  // A reserved name (RFC 6761) that never resolves.
  EXPECT_EQ(platform::tcp::RaceToConnect("nowhere.invalid", 80, limits, sockets, 1000, winner), TcpOutcome::NoAddress);
  EXPECT_EQ(sockets.begun, 0);
}

}  // namespace
