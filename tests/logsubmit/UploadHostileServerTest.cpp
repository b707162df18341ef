// The log upload against servers on loopback addresses that misbehave: silent,
// slow, endless, not HTTP at all, redirecting, closing or resetting, or
// sending interim heads before (or instead of) the answer. Each
// row gives the result the user sees, ends within its time-outs, and no
// row reports a log as stored that the server did not answer 200 for.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "logsubmit/LogCompression.h"
#include "logsubmit/LogUpload.h"
#include "platform/net/Resolution.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SilentLoopback.h"

namespace orvex {

namespace {

using std::chrono::milliseconds;
using Then = ScriptedAnswer::Then;

constexpr std::u16string_view kPath = u"/submitlog.php?name=alice&ip=10.0.0.1";

// Short enough for a test, long enough that a busy machine never runs into
// them with a server that answers.
constexpr platform::HttpTimeouts kTimeouts{.connect = milliseconds(10'000),
                                           .send = milliseconds(3'000),
                                           .receive = milliseconds(3'000),
                                           .overall = milliseconds(6'000)};
// What a row may take beyond its time-outs before it counts as hanging.
constexpr milliseconds kSlack(30'000);

// A name with two addresses, from the hosts file this row runs with
// (two-addresses.hosts): [::1], which the row makes silent, before
// 127.0.0.1, where the server listens.
constexpr std::u16string_view kSilentFirstName = u"silent-first.orvex.test";

enum class Target { Server, RefusedPort, SilentFirstAddress };

// The name resolves as the row needs: to two addresses, IPv6 loopback
// first, as the system's own resolver gives them.
void ExpectSilentFirstResolves() {
  platform::tcp::AddressList six;
  platform::tcp::AddressList both;
  ASSERT_TRUE(platform::tcp::SystemResolve("::1", 80, six));
  ASSERT_TRUE(platform::tcp::SystemResolve(std::string(kSilentFirstName.begin(), kSilentFirstName.end()), 80, both))
      << "run with tests/support/with-hosts-file.sh and two-addresses.hosts";
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].family, six[0].family);
  EXPECT_NE(both[1].family, six[0].family);
}

struct HostileCase : NamedCase {
  std::optional<ScriptedAnswer> answer;  // none: a well-behaved 200
  StringId result;
  Target target = Target::Server;
  std::uint32_t status = 200;  // what the well-behaved server answers
  // A second server the answer points to with "{other}"; it must never be
  // asked.
  bool redirectsElsewhere = false;
};

std::string Replace(std::string text, std::string_view mark, const std::string& value) {
  const std::size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

class UploadAgainstHostileServer : public testing::TestWithParam<HostileCase> {};

TEST_P(UploadAgainstHostileServer, GivesItsResultWithinTheTimeOuts) {
  const HostileCase& row = GetParam();
  LoopbackHttpServer server(0, row.status);
  LoopbackHttpServer elsewhere;
  ASSERT_TRUE(server.Listening() && elsewhere.Listening());
  const LoopbackSocket closed = LoopbackSocket::Bind(0, false);
  ASSERT_TRUE(closed);
  std::optional<SilentLoopback> silent;
  if (row.target == Target::SilentFirstAddress) {
    ASSERT_NO_FATAL_FAILURE(ExpectSilentFirstResolves());
    silent.emplace(server.Port());
    ASSERT_TRUE(silent->Silent()) << "[::1]:" << server.Port() << " could not be made silent";
  }
  if (row.answer) {
    ScriptedAnswer answer = *row.answer;
    answer.bytes = Replace(answer.bytes, "{other}", std::to_string(elsewhere.Port()));
    server.AnswerWith(answer);
  }

  const bool refused = row.target == Target::RefusedPort;
  UploadServices services{&CompressLog, refused ? closed.Port() : server.Port()};
  services.timeouts = kTimeouts;
  const std::u16string_view host = row.target == Target::SilentFirstAddress ? kSilentFirstName : u"127.0.0.1";
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(UploadLog(services, host, kPath, u"line one\r\nline two\r\n"), row.result);
  EXPECT_LT(std::chrono::steady_clock::now() - started, kTimeouts.connect + kTimeouts.overall + kSlack);

  // One request at most, never a second one to follow a redirect.
  EXPECT_EQ(server.Requests().size(), refused ? 0u : 1u);
  EXPECT_TRUE(elsewhere.Requests().empty());
}

const std::string kPadding(1000, 'a');

// Forty interim heads, sent together so that a flood of them reaches the
// head limit in few writes.
std::string InterimHeads() {
  std::string heads;
  for (int i = 0; i < 40; ++i) heads += "HTTP/1.1 100 Continue\r\n\r\n";
  return heads;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UploadAgainstHostileServer,
    testing::Values(
        HostileCase{{"Answers200"}, std::nullopt, 0},
        HostileCase{{"Answers500"}, std::nullopt, TextId::ServerProcessingFailed, Target::Server, 500},
        HostileCase{{"RefusesTheConnection"}, std::nullopt, TextId::SendRequestFailed, Target::RefusedPort},
        HostileCase{{"NeverAnswers"}, ScriptedAnswer{"", Then::Silence}, TextId::SendRequestFailed},
        // One header byte a while: never a stall, only the overall limit
        // ends it.
        HostileCase{{"DripsItsHeaders"},
                    ScriptedAnswer{"HTTP/1.0 200 OK\r\n", Then::Drip, "X-Slow: " + kPadding, milliseconds(300)},
                    TextId::SendRequestFailed},
        HostileCase{{"SendsHeadersWithoutEnd"},
                    ScriptedAnswer{"HTTP/1.0 200 OK\r\n", Then::Flood, "X-Pad: " + kPadding + "\r\n"},
                    TextId::CheckResultFailed},
        // Refused at its first bytes, without waiting for more.
        HostileCase{{"GreetsInAnotherProtocol"},
                    ScriptedAnswer{"SSH-2.0-OpenSSH_9.2p1\r\n", Then::Silence},
                    TextId::CheckResultFailed},
        HostileCase{{"StatusWithoutHttpVersion"}, ScriptedAnswer{"200 OK\r\n\r\n"}, TextId::CheckResultFailed},
        HostileCase{{"RedirectsToAnotherPath"},
                    ScriptedAnswer{"HTTP/1.0 302 Found\r\nLocation: /stored\r\n\r\n"},
                    TextId::ServerProcessingFailed},
        HostileCase{{"RedirectsToAnotherPort"},
                    ScriptedAnswer{"HTTP/1.1 307 Temporary Redirect\r\nLocation: http://127.0.0.1:{other}/\r\n\r\n"},
                    TextId::ServerProcessingFailed,
                    Target::Server,
                    200,
                    true},
        HostileCase{{"ClosesWithoutAByte"}, ScriptedAnswer{"", Then::Close}, TextId::SendRequestFailed},
        HostileCase{
            {"StatusBeyond32Bits"}, ScriptedAnswer{"HTTP/1.0 4294967496 OK\r\n\r\n"}, TextId::CheckResultFailed},
        HostileCase{{"StatusWithALetter"}, ScriptedAnswer{"HTTP/1.0 200x OK\r\n\r\n"}, TextId::CheckResultFailed},
        HostileCase{
            {"StatusLineThenReset"}, ScriptedAnswer{"HTTP/1.0 200 OK\r\n", Then::Reset}, TextId::SendRequestFailed},
        HostileCase{
            {"StatusLineThenClose"}, ScriptedAnswer{"HTTP/1.0 200 OK\r\n", Then::Close}, TextId::SendRequestFailed},
        // Interim heads are read past to the answer behind them, within the
        // same limits.
        HostileCase{
            {"ContinuesThenAnswers200"}, ScriptedAnswer{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n\r\n"}, 0},
        HostileCase{{"HintsEarlyThenAnswers200"},
                    ScriptedAnswer{"HTTP/1.1 103 Early Hints\r\nLink: </s.css>; rel=preload\r\n\r\n"
                                   "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"},
                    0},
        HostileCase{{"ContinuesThenFallsSilent"},
                    ScriptedAnswer{"HTTP/1.1 100 Continue\r\n\r\n", Then::Silence},
                    TextId::SendRequestFailed},
        HostileCase{
            {"ContinuesWithoutEnd"}, ScriptedAnswer{"", Then::Flood, InterimHeads()}, TextId::CheckResultFailed},
        HostileCase{{"SwitchesProtocols"},
                    ScriptedAnswer{"HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\n\r\n", Then::Silence},
                    TextId::ServerProcessingFailed},
        // The first address drops every packet: the second one, tried
        // beside it, carries the upload long before the connect time
        // (10 s) would run out on the first.
        HostileCase{{"NameWhoseFirstAddressIsSilent"}, std::nullopt, 0, Target::SilentFirstAddress},
        // Sound answers that are merely terse.
        HostileCase{{"LineFeedsOnlyAndNoReason"}, ScriptedAnswer{"HTTP/1.1 200\nServer: x\n\n", Then::Silence}, 0}),
    CaseName());

}  // namespace

}  // namespace orvex
