// The response head as it arrives: what counts as an HTTP/1.x answer, when
// it is complete, which interim heads are read past, and that the verdict
// is the same however the bytes are split into reads.
#include "platform/net/HttpResponseHead.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/NamedCase.h"

namespace {

using platform::HttpResponseHead;
using Verdict = HttpResponseHead::Verdict;

struct HeadCase : NamedCase {
  std::string bytes;
  Verdict verdict;
  std::uint32_t status = 0;  // for Complete
};

class ResponseHead : public testing::TestWithParam<HeadCase> {};

TEST_P(ResponseHead, WholeAtOnce) {
  HttpResponseHead head;
  EXPECT_EQ(head.Add(GetParam().bytes), GetParam().verdict);
  if (GetParam().verdict == Verdict::Complete) {
    EXPECT_EQ(head.Status(), GetParam().status);
  }
}

TEST_P(ResponseHead, OneByteAtATime) {
  HttpResponseHead head;
  Verdict verdict = Verdict::NeedMore;
  for (const char byte : GetParam().bytes) {
    verdict = head.Add(std::string_view(&byte, 1));
    if (verdict != Verdict::NeedMore) break;
  }
  EXPECT_EQ(verdict, GetParam().verdict);
  if (verdict == Verdict::Complete) {
    EXPECT_EQ(head.Status(), GetParam().status);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heads, ResponseHead,
    testing::Values(
        HeadCase{{"Ok"}, "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", Verdict::Complete, 200},
        HeadCase{{"Http11NoReason"}, "HTTP/1.1 500\r\n\r\n", Verdict::Complete, 500},
        HeadCase{{"LineFeedsOnly"}, "HTTP/1.1 404 Not Found\nA: b\n\n", Verdict::Complete, 404},
        HeadCase{{"BodyAfterTheHead"}, "HTTP/1.0 201 Created\r\n\r\nHTTP/1.0 200 OK\r\n\r\n", Verdict::Complete, 201},
        HeadCase{{"RedirectIsAStatus"}, "HTTP/1.0 302 Found\r\nLocation: /x\r\n\r\n", Verdict::Complete, 302},
        HeadCase{{"StatusLineOnly"}, "HTTP/1.0 200 OK\r\n", Verdict::NeedMore},
        HeadCase{{"HeadersNotEnded"}, "HTTP/1.0 200 OK\r\nServer: x\r\n", Verdict::NeedMore},
        HeadCase{{"PrefixSoFar"}, "HTTP/1", Verdict::NeedMore},
        HeadCase{{"AnotherProtocol"}, "SSH-2.0-OpenSSH_9.2p1\r\n", Verdict::NotHttp},
        HeadCase{{"GreetingWithoutLineEnd"}, "220 mail", Verdict::NotHttp},
        HeadCase{{"NoVersion"}, "200 OK\r\n\r\n", Verdict::NotHttp},
        HeadCase{{"Http09Body"}, "<html>stored</html>", Verdict::NotHttp},
        HeadCase{{"Http2"}, "HTTP/2 200\r\n\r\n", Verdict::NotHttp},
        HeadCase{{"LowerCase"}, "http/1.0 200 OK\r\n\r\n", Verdict::NotHttp},
        HeadCase{{"TenDigits"}, "HTTP/1.0 4294967496 OK\r\n\r\n", Verdict::NotHttp},
        HeadCase{{"TwoDigits"}, "HTTP/1.0 20 OK\r\n\r\n", Verdict::NotHttp},
        HeadCase{{"LetterAfterCode"}, "HTTP/1.0 200x OK\r\n\r\n", Verdict::NotHttp},
        HeadCase{{"SignedCode"}, "HTTP/1.0 +20 OK\r\n\r\n", Verdict::NotHttp},
        HeadCase{{"TwoBlanks"}, "HTTP/1.0  200 OK\r\n\r\n", Verdict::NotHttp},
        HeadCase{{"NoMinorVersion"}, "HTTP/1. 200 OK\r\n\r\n", Verdict::NotHttp},
        // Interim heads come before the answer and are not it.
        HeadCase{{"ContinueThenOk"}, "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n\r\n", Verdict::Complete, 200},
        HeadCase{{"EarlyHintsWithHeadersThenServerError"},
                 "HTTP/1.1 103 Early Hints\r\nLink: </s.css>; rel=preload\r\nLink: </a.js>; rel=preload\r\n\r\n"
                 "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n",
                 Verdict::Complete,
                 500},
        HeadCase{{"SeveralInterimsThenOk"},
                 "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n"
                 "HTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\nHTTP/1.1 199 Later\r\n\r\nHTTP/1.1 200 OK\r\n\r\n",
                 Verdict::Complete,
                 200},
        HeadCase{
            {"InterimWithLineFeedsOnly"}, "HTTP/1.1 100 Continue\n\nHTTP/1.0 201 Created\n\n", Verdict::Complete, 201},
        HeadCase{{"InterimOnly"}, "HTTP/1.1 100 Continue\r\n\r\n", Verdict::NeedMore},
        HeadCase{{"InterimHeadersNotEnded"}, "HTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n", Verdict::NeedMore},
        HeadCase{{"InterimThenPrefixSoFar"}, "HTTP/1.1 100 Continue\r\n\r\nHTTP/", Verdict::NeedMore},
        HeadCase{{"InterimThenAnotherProtocol"}, "HTTP/1.1 100 Continue\r\n\r\n220 mail", Verdict::NotHttp},
        HeadCase{{"InterimThenNoVersion"}, "HTTP/1.1 100 Continue\r\n\r\n200 OK\r\n\r\n", Verdict::NotHttp},
        HeadCase{{"InterimThenBadCode"}, "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 20x OK\r\n\r\n", Verdict::NotHttp},
        // 101 would hand the connection to another protocol: it is the
        // answer, and whatever follows it is not read.
        HeadCase{{"SwitchingProtocolsIsFinal"},
                 "HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\n\r\nHTTP/1.1 200 OK\r\n\r\n",
                 Verdict::Complete,
                 101}),
    CaseName());

TEST(ResponseHeadSize, EndsExactlyAtTheLimit) {
  const std::string status = "HTTP/1.0 200 OK\r\n";
  const std::string filler = "X-Pad: " + std::string(HttpResponseHead::kMaxBytes - status.size() - 9 - 2, 'a');
  const std::string head = status + filler + "\r\n" + "\r\n";
  ASSERT_EQ(head.size(), HttpResponseHead::kMaxBytes);
  HttpResponseHead atLimit;
  EXPECT_EQ(atLimit.Add(head), Verdict::Complete);

  HttpResponseHead oneOver;
  EXPECT_EQ(oneOver.Add(status + "X" + filler + "\r\n" + "\r\n"), Verdict::TooLarge);
}

TEST(ResponseHeadSize, EndlessHeadersAreRefusedAtTheLimitAndStayRefused) {
  HttpResponseHead head;
  ASSERT_EQ(head.Add("HTTP/1.0 200 OK\r\n"), Verdict::NeedMore);
  Verdict verdict = Verdict::NeedMore;
  const std::string line = "X-Pad: " + std::string(991, 'a') + "\r\n";
  std::size_t fed = 17;
  while (verdict == Verdict::NeedMore && fed < 4 * HttpResponseHead::kMaxBytes) {
    verdict = head.Add(line);
    fed += line.size();
  }
  EXPECT_EQ(verdict, Verdict::TooLarge);
  EXPECT_LE(fed, HttpResponseHead::kMaxBytes + 1000);
  // An end that comes too late changes nothing.
  EXPECT_EQ(head.Add("\r\n\r\n"), Verdict::TooLarge);
}

// The interim heads and the final one share the one limit.
TEST(ResponseHeadSize, InterimHeadsCountAgainstTheLimit) {
  const std::string interim = "HTTP/1.1 103 Early Hints\r\n";
  const std::string final = "HTTP/1.1 200 OK\r\n\r\n";
  const std::string filler =
      "Link: " + std::string(HttpResponseHead::kMaxBytes - interim.size() - final.size() - 8 - 2, 'a');
  const std::string head = interim + filler + "\r\n" + "\r\n" + final;
  ASSERT_EQ(head.size(), HttpResponseHead::kMaxBytes);
  HttpResponseHead atLimit;
  EXPECT_EQ(atLimit.Add(head), Verdict::Complete);
  EXPECT_EQ(atLimit.Status(), 200u);

  HttpResponseHead oneOver;
  EXPECT_EQ(oneOver.Add(interim + "X" + filler + "\r\n" + "\r\n" + final), Verdict::TooLarge);
}

TEST(ResponseHeadSize, EndlessInterimHeadsAreRefusedAtTheLimit) {
  HttpResponseHead head;
  const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
  Verdict verdict = Verdict::NeedMore;
  std::size_t fed = 0;
  while (verdict == Verdict::NeedMore && fed < 4 * HttpResponseHead::kMaxBytes) {
    verdict = head.Add(interim);
    fed += interim.size();
  }
  EXPECT_EQ(verdict, Verdict::TooLarge);
  EXPECT_LE(fed, HttpResponseHead::kMaxBytes + interim.size());
  EXPECT_EQ(head.Add("HTTP/1.1 200 OK\r\n\r\n"), Verdict::TooLarge);
}

TEST(ResponseHeadSize, OneLongLineWithoutEndIsRefused) {
  HttpResponseHead head;
  EXPECT_EQ(head.Add("HTTP/1.0 200 " + std::string(HttpResponseHead::kMaxBytes, 'x')), Verdict::TooLarge);
}

}  // namespace
