// The SOCKS 5 and SOCKS 4a handshakes against a stand-in proxy on
// 127.0.0.1: a tunnel that carries the server's bytes and nothing of the
// proxy's reply, the proxy's refusals, replies of another protocol, and a
// proxy that never answers, which costs no more than the limits allow.
#include "platform/net/SocksHandshake.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackSocksServer.h"
#include "tests/support/NamedCase.h"

namespace {

using platform::SocksOutcome;
using platform::SocksVersion;
using platform::TcpOutcome;
using Behaviour = LoopbackSocksServer::Behaviour;
using Bound = LoopbackSocksServer::BoundAddress;
using std::chrono::milliseconds;

constexpr std::uint16_t kAskedPort = 8080;
const std::string kName = "logs.orvex.invalid";

// A proxy that answers does so at once; one that is silent is given up on
// after the stall.
constexpr milliseconds kPatience(30'000);
constexpr milliseconds kStall(500);
// What a silent row may take beyond its stall before it counts as hanging.
constexpr milliseconds kSlack(20'000);

struct SocksCase : NamedCase {
  SocksVersion version;
  Behaviour behaviour;
  SocksOutcome outcome;
  Bound bound = Bound::Ipv4;
};

class SocksHandshake : public testing::TestWithParam<SocksCase> {};

// Reads from the tunnel until the server's status line is in.
std::string StatusLineThrough(platform::TcpStream& stream, const platform::WaitLimits& limits) {
  std::string received;
  char buffer[512];
  while (received.find("\r\n") == std::string::npos) {
    const platform::TcpResult got = stream.Receive(buffer, sizeof buffer, limits);
    if (got.outcome != TcpOutcome::Done) break;
    received.append(buffer, got.count);
  }
  return received.substr(0, received.find("\r\n"));
}

TEST_P(SocksHandshake, EndsAsTheProxyAnswers) {
  const SocksCase& row = GetParam();
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Listening());
  LoopbackSocksServer proxy(row.behaviour, server.Port(), row.bound);
  ASSERT_TRUE(proxy.Listening());

  platform::CancelSignal cancel;
  const bool silent = row.behaviour == Behaviour::Silent;
  const milliseconds stall = silent ? kStall : kPatience;
  platform::SocksResult result;
  const auto started = platform::SteadyClock::now();
  {
    platform::TcpStream stream;
    ASSERT_EQ(stream.Connect("127.0.0.1", proxy.Port(), {started + kPatience, kPatience, cancel}).outcome,
              TcpOutcome::Done);
    const platform::WaitLimits limits{platform::SteadyClock::now() + stall, stall, cancel};
    result = platform::SocksConnect(stream, row.version, kName, kAskedPort, limits);
    if (result.outcome == SocksOutcome::Done) {
      // The next bytes are the server's own: nothing of the reply is left.
      ASSERT_EQ(stream.SendAll("POST / HTTP/1.0\r\nContent-Length: 0\r\n\r\n", limits).outcome, TcpOutcome::Done);
      EXPECT_EQ(StatusLineThrough(stream, limits), "HTTP/1.0 200 OK");
    }
  }
  EXPECT_EQ(result.outcome, row.outcome);
  if (silent) {
    EXPECT_EQ(result.stream, TcpOutcome::TimedOut);
    EXPECT_LT(platform::SteadyClock::now() - started, stall + kSlack);
    EXPECT_TRUE(proxy.WaitForHangUps(1, std::chrono::seconds(60)));
    return;
  }
  // What the proxy was asked for: the server by name, for the proxy to
  // resolve, without authentication.
  const auto requests = proxy.Requests();
  if (row.behaviour == Behaviour::AnswerHttp || row.behaviour == Behaviour::WantAuthentication) {
    EXPECT_TRUE(requests.empty());
    return;
  }
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].version, row.version == SocksVersion::V5 ? 5 : 4);
  EXPECT_EQ(requests[0].addressType, 3);
  EXPECT_EQ(requests[0].host, kName);
  EXPECT_EQ(requests[0].port, kAskedPort);
  if (row.version == SocksVersion::V5) {
    EXPECT_EQ(requests[0].methods, std::string(1, '\0'));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SocksHandshake,
    testing::Values(
        SocksCase{{"Socks5Tunnel"}, SocksVersion::V5, Behaviour::Tunnel, SocksOutcome::Done},
        SocksCase{{"Socks5BoundToIpv6"}, SocksVersion::V5, Behaviour::Tunnel, SocksOutcome::Done, Bound::Ipv6},
        SocksCase{{"Socks5BoundToAName"}, SocksVersion::V5, Behaviour::Tunnel, SocksOutcome::Done, Bound::Name},
        SocksCase{{"Socks4aTunnel"}, SocksVersion::V4a, Behaviour::Tunnel, SocksOutcome::Done},
        SocksCase{{"Socks5Refused"}, SocksVersion::V5, Behaviour::Refuse, SocksOutcome::Refused},
        SocksCase{{"Socks4aRefused"}, SocksVersion::V4a, Behaviour::Refuse, SocksOutcome::Refused},
        SocksCase{
            {"Socks5WantsAuthentication"}, SocksVersion::V5, Behaviour::WantAuthentication, SocksOutcome::Refused},
        SocksCase{{"Socks5AnsweredInHttp"}, SocksVersion::V5, Behaviour::AnswerHttp, SocksOutcome::BadReply},
        SocksCase{{"Socks4aAnsweredInHttp"}, SocksVersion::V4a, Behaviour::AnswerHttp, SocksOutcome::BadReply},
        SocksCase{{"Socks5Silent"}, SocksVersion::V5, Behaviour::Silent, SocksOutcome::Stream},
        SocksCase{{"Socks4aSilent"}, SocksVersion::V4a, Behaviour::Silent, SocksOutcome::Stream}),
    CaseName());

// A name that no request can carry is refused before a byte goes out.
TEST(SocksHandshakeName, TooLongOrEmptyIsNotSent) {
  LoopbackSocksServer proxy(Behaviour::Tunnel);
  ASSERT_TRUE(proxy.Listening());
  platform::CancelSignal cancel;
  const platform::WaitLimits limits{platform::SteadyClock::now() + kPatience, kPatience, cancel};
  for (const std::string& name : {std::string(256, 'a'), std::string(), std::string("a\0b", 3)}) {
    for (const SocksVersion version : {SocksVersion::V5, SocksVersion::V4a}) {
      platform::TcpStream stream;
      ASSERT_EQ(stream.Connect("127.0.0.1", proxy.Port(), limits).outcome, TcpOutcome::Done);
      EXPECT_EQ(platform::SocksConnect(stream, version, name, kAskedPort, limits).outcome, SocksOutcome::BadHost)
          << name.size();
    }
  }
  EXPECT_TRUE(proxy.Requests().empty());
}

}  // namespace
