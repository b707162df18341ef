// The log upload against a real HTTP server on 127.0.0.1: what it returns
// for each outcome, and the request the server sees, byte for byte.
#include "logsubmit/LogUpload.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "logsubmit/LogCompression.h"
#include "logsubmit/QueryValue.h"
#include "logsubmit/UploadRequest.h"
#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"
#include "tests/logsubmit/Gunzip.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NamedCase.h"
#include "text/Texts.h"

namespace orvex {

namespace {

constexpr std::u16string_view kLoopback = u"127.0.0.1";
constexpr std::u16string_view kPath = u"/submitlog.php?name=alice&ip=10.0.0.1";
const std::u16string kLog =
    u"CLICK connect button with name=Office proto=UDP ip=10.0.0.1 user=alice\r\n"
    u"Caf\u00E9 \u20AC \u0101\r\n";

std::string Ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

bool FailToCompress(std::string& out, std::u16string_view) {
  out.clear();
  return false;
}

StringId UploadTo(std::uint16_t port, std::u16string_view host, std::u16string_view path, std::u16string_view log) {
  return UploadLog({&CompressLog, port}, host, path, log);
}

// --- what UploadLog returns ---

enum class Server { Answers200, Answers201, Answers500, Refuses, Unresolvable, NoHostName, UserAtHost, NotAsked };

struct OutcomeCase : NamedCase {
  Server server;
  bool compresses;
  StringId result;
};

class UploadLogOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(UploadLogOutcome, GivesTheResultOfItsStep) {
  const OutcomeCase& row = GetParam();
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Listening());
  // Bound but not listening: every connection to it is refused.
  const LoopbackSocket closed = LoopbackSocket::Bind(0, false);
  ASSERT_TRUE(closed);

  std::uint16_t port = server.Port();
  std::u16string host(kLoopback);
  switch (row.server) {
    case Server::Answers201:
      server.AnswerWith(201);
      break;
    case Server::Answers500:
      server.AnswerWith(500);
      break;
    case Server::Refuses:
      port = closed.Port();
      break;
    case Server::Unresolvable:
      // The reserved domain never resolves.
      host = u"logs.orvex.invalid";
      break;
    case Server::NoHostName:
      host.clear();
      break;
    case Server::UserAtHost:
      // Not a name of this server: no URL trick may turn it into one.
      host = u"alice@" + host;
      break;
    default:
      break;
  }
  const UploadServices services{row.compresses ? &CompressLog : &FailToCompress, port};
  EXPECT_EQ(UploadLog(services, host, kPath, kLog), row.result);

  const bool reached =
      row.server == Server::Answers200 || row.server == Server::Answers201 || row.server == Server::Answers500;
  EXPECT_EQ(server.Requests().size(), reached ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UploadLogOutcome,
    testing::Values(OutcomeCase{{"Status200"}, Server::Answers200, true, 0},
                    OutcomeCase{{"Status201"}, Server::Answers201, true, TextId::ServerProcessingFailed},
                    OutcomeCase{{"Status500"}, Server::Answers500, true, TextId::ServerProcessingFailed},
                    OutcomeCase{{"ConnectionRefused"}, Server::Refuses, true, TextId::SendRequestFailed},
                    OutcomeCase{{"HostDoesNotResolve"}, Server::Unresolvable, true, TextId::SendRequestFailed},
                    // An empty text 320: there is nothing to connect to.
                    OutcomeCase{{"EmptyHostName"}, Server::NoHostName, true, TextId::ServerConnectFailed},
                    OutcomeCase{{"UserAtHost"}, Server::UserAtHost, true, TextId::SendRequestFailed},
                    OutcomeCase{{"CompressionFails"}, Server::NotAsked, false, TextId::CompressFailed}),
    CaseName());

platform::HttpPostResult NoSession(const platform::HttpPostRequest&) {
  throw platform::HttpSessionError("The system's HTTP client is not available.");
}

// The session has no result code of its own: its failure reaches the
// window's command handling, which shows the system's text; it is never
// taken for a success.
TEST(UploadLogSession, ThatCannotBeOpenedReachesTheCaller) {
  const UploadServices services{&CompressLog, platform::kDefaultHttpPort, &NoSession};
  try {
    const StringId result = UploadLog(services, kLoopback, kPath, kLog);
    ADD_FAILURE() << "returned " << result;
  } catch (const platform::HttpSessionError& failure) {
    EXPECT_STREQ(failure.what(), "The system's HTTP client is not available.");
  }
}

// --- the request on the wire ---

class UploadLogRequest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Listening()); }

  // Uploads `log` and gives the request the server received.
  HttpRequestParts Upload(std::u16string_view log, std::u16string_view path = kPath) {
    const std::size_t before = server_.Requests().size();
    EXPECT_EQ(UploadTo(server_.Port(), kLoopback, path, log), 0);
    const auto requests = server_.Requests();
    HttpRequestParts parts;
    if (requests.size() != before + 1 || !SplitHttpRequest(requests.back(), parts)) {
      ADD_FAILURE() << "the server got no complete request";
    }
    return parts;
  }

  // The gzip member inside the body, after checking every byte around it.
  static std::string MemberOf(const std::string& body) {
    const std::string boundary(kUploadBoundary);
    const std::string head = "--" + boundary +
                             "\r\ncontent-disposition: form-data; name=\"log\"; filename=\"log.gz\"\r\n"
                             "content-type: application/octet-stream\r\n"
                             "content-transfer-encoding: binary\r\n\r\n";
    const std::string tail = "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(head.size() + tail.size(), 254u);
    if (body.size() < head.size() + tail.size()) {
      ADD_FAILURE() << "body of " << body.size() << " bytes";
      return {};
    }
    EXPECT_EQ(body.substr(0, head.size()), head);
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
    return body.substr(head.size(), body.size() - head.size() - tail.size());
  }

  LoopbackHttpServer server_;
};

TEST_F(UploadLogRequest, IsOneHttp10PostOfTheMultipartForm) {
  const HttpRequestParts request = Upload(kLog);
  EXPECT_EQ(request.requestLine, "POST " + Ascii(kPath) + " HTTP/1.0");

  EXPECT_EQ(HeaderValue(request, "Content-type"),
            "multipart/form-data, boundary=-------------------ba323bdb35f09a8c8b03ab727ad6f4be");
  // Spelled as given, with the lower-case t.
  const std::string contentType = "Content-type: multipart/form-data, boundary=" + std::string(kUploadBoundary);
  EXPECT_EQ(std::count(request.headerLines.begin(), request.headerLines.end(), contentType), 1);
  EXPECT_EQ(HeaderValue(request, "Content-Length"), std::to_string(request.body.size()));
  EXPECT_EQ(HeaderValue(request, "User-Agent"), platform::WideToNarrow(platform::ProgramName()));
  EXPECT_TRUE(HeaderValue(request, "Host").starts_with("127.0.0.1")) << HeaderValue(request, "Host");

  // Nothing else is asked for: no Accept, Expect, cookie or authorisation,
  // and each header once. WinINet adds "Connection: Keep-Alive" for the
  // keep-connection flag.
  std::multiset<std::string> names;
  for (const std::string& line : request.headerLines) {
    std::string name = line.substr(0, line.find(':'));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "connection") names.insert(name);
  }
  EXPECT_EQ(names, (std::multiset<std::string>{"content-type", "host", "content-length", "user-agent"}));

  const std::string member = MemberOf(request.body);
  EXPECT_EQ(request.body.size(), member.size() + kUploadBodyOverhead);
  std::string expected;
  ASSERT_TRUE(CompressLog(expected, kLog));
  EXPECT_EQ(member, expected);
  // In the narrow code page, not UTF-8: one byte a character, a look-alike
  // or the default character for what it cannot hold.
  EXPECT_EQ(Gunzip(member), platform::WideToNarrowBestFit(kLog));
  EXPECT_NE(Gunzip(member).find("Caf\xE9 \x80 "), std::string::npos);
}

TEST_F(UploadLogRequest, EmptyLogSendsTheMemberOfNoData) {
  const HttpRequestParts request = Upload(u"");
  const std::string member = MemberOf(request.body);
  EXPECT_EQ(member.size(), 20u);
  EXPECT_EQ(request.body.size(), 274u);
  EXPECT_EQ(Gunzip(member), "");
}

TEST_F(UploadLogRequest, BinaryMemberBytesArriveUnchanged) {
  // Characters that compress badly give a member full of NUL, CR, LF and
  // every other byte value.
  std::u16string noise;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245 + 12345;
    noise += static_cast<char16_t>(0x20 + (seed >> 16) % 0x5F);
  }
  const HttpRequestParts request = Upload(noise);
  std::string expected;
  ASSERT_TRUE(CompressLog(expected, noise));
  EXPECT_EQ(MemberOf(request.body), expected);
  EXPECT_EQ(Gunzip(MemberOf(request.body)), platform::WideToNarrowBestFit(noise));
}

TEST_F(UploadLogRequest, EveryUploadUsesTheSameBoundary) {
  const HttpRequestParts first = Upload(u"first log\r\n");
  const HttpRequestParts second = Upload(u"a second, longer log\r\n");
  EXPECT_EQ(HeaderValue(first, "Content-type"), HeaderValue(second, "Content-type"));
  const std::string firstMember = MemberOf(first.body);
  const std::string secondMember = MemberOf(second.body);
  EXPECT_NE(firstMember, secondMember);
  EXPECT_EQ(first.body.substr(0, 195), second.body.substr(0, 195));
  EXPECT_EQ(first.body.substr(first.body.size() - 59), second.body.substr(second.body.size() - 59));
}

// Splits a query into its parameters and decodes each value.
std::vector<std::pair<std::string, std::string>> QueryParameters(const std::string& target) {
  std::vector<std::pair<std::string, std::string>> parameters;
  const std::size_t question = target.find('?');
  if (question == std::string::npos) return parameters;
  std::string query = target.substr(question + 1);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = query.find('&', start);
    const std::string pair = query.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    std::string value;
    const std::string encoded = equals == std::string::npos ? "" : pair.substr(equals + 1);
    for (std::size_t i = 0; i < encoded.size(); ++i) {
      if (encoded[i] == '%' && i + 2 < encoded.size()) {
        value += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        value += encoded[i];
      }
    }
    parameters.emplace_back(pair.substr(0, equals), value);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parameters;
}

struct QueryCase : NamedCase {
  std::u16string user;
  std::u16string server;
  std::string userUtf8;  // the values as the server decodes them
  std::string serverUtf8;
};

class UploadLogQuery : public UploadLogRequest, public testing::WithParamInterface<QueryCase> {};

// The path is built as the Submit Log command builds it; the server finds
// exactly the two values, whatever they hold.
TEST_P(UploadLogQuery, ServerReadsExactlyTheTwoValues) {
  const QueryCase& row = GetParam();
  const std::u16string path =
      FormatText(TextId::LogSubmitPath, PercentEncodeQueryValue(row.user), PercentEncodeQueryValue(row.server));
  const HttpRequestParts request = Upload(u"log\r\n", path);
  const std::string line = request.requestLine;
  ASSERT_TRUE(line.starts_with("POST /submitlog.php?") && line.ends_with(" HTTP/1.0")) << line;
  const std::string target = line.substr(5, line.size() - 5 - 9);
  EXPECT_EQ(target, Ascii(path));
  EXPECT_EQ(target.find_first_of(" #"), std::string::npos) << target;

  const auto parameters = QueryParameters(target);
  ASSERT_EQ(parameters.size(), 2u) << target;
  EXPECT_EQ(parameters[0].first, "name");
  EXPECT_EQ(parameters[1].first, "ip");
  EXPECT_EQ(parameters[0].second, row.userUtf8);
  EXPECT_EQ(parameters[1].second, row.serverUtf8);
}

INSTANTIATE_TEST_SUITE_P(
    Values, UploadLogQuery,
    testing::Values(
        QueryCase{
            {"Accepted"}, u"alice@example.org", u"vpn.example.org:1194", "alice@example.org", "vpn.example.org:1194"},
        QueryCase{{"Blank"}, u"alice smith", u"10.0.0.1", "alice smith", "10.0.0.1"},
        QueryCase{{"AddsAParameter"}, u"alice&ip=10.9.9.9", u"10.0.0.1", "alice&ip=10.9.9.9", "10.0.0.1"},
        QueryCase{{"CutsTheQuery"}, u"alice#", u"10.0.0.1#x", "alice#", "10.0.0.1#x"},
        QueryCase{{"EqualsAndPercent"}, u"a=b%41", u"%", "a=b%41", "%"},
        QueryCase{{"NonAsciiLetters"},
                  u"J\u00FCrgen",
                  u"\u00E9t\u00E9.example",
                  "J\xC3\xBCrgen",
                  "\xC3\xA9t\xC3\xA9.example"}),
    CaseName());

}  // namespace

}  // namespace orvex
