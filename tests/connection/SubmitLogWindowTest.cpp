// The connection window's Submit Log against an HTTP server on
// 127.0.0.1:80, named as the log server by the language file: what it
// sends, and the message box that tells the user how it went.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/CodePage.h"
#include "platform/ui/MessageBoxes.h"
#include "resources/resource.h"
#include "tests/connection/WindowTestFolder.h"
#include "tests/logsubmit/Gunzip.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;

constexpr std::uint16_t kHttpPort = 80;
// The form around the gzip member: 195 bytes before it, 59 after it.
constexpr std::size_t kBeforeMember = 195;
constexpr std::size_t kAfterMember = 59;

class SubmitLogWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    server_.emplace(kHttpPort);
    if (!server_->Listening()) GTEST_SKIP() << "127.0.0.1:80 cannot be bound here (it takes root)";
    languageFolder_.Write("default.lang", "320=127.0.0.1\r\n");
    language_.LoadFromFolder(languageFolder_.Wide());
    BindLanguageTable(&language_);
  }
  void TearDown() override {
    window_.reset();
    BindLanguageTable(nullptr);
  }

  // Opens the window, connects with the folder's credentials and waits
  // until the child has played its lines and ended.
  void ConnectAndEnd() {
    folder_.WriteConnection("put OpenVPN stand-in starting\\n\nput Initialization Sequence Completed\\n\nexit 0\n");
    window_ = folder_.Open();
    ASSERT_TRUE(window_->Opened());
    ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  }

  // Clicks Submit Log and waits for the box that tells how it went.
  std::optional<ConnectionWindowDriver::MessageBox> SubmitAndWaitForBox() {
    const std::size_t before = window_->MessageBoxes().size();
    if (!window_->Click(IDC_SUBMIT_LOG)) return std::nullopt;
    if (!window_->WaitForMessageBoxes(before + 1)) {
      ADD_FAILURE() << "no box came\n" << window_->Describe();
      return std::nullopt;
    }
    return window_->MessageBoxes().back();
  }

  HttpRequestParts OnlyRequest() const {
    const auto requests = server_->Requests();
    HttpRequestParts parts;
    EXPECT_EQ(requests.size(), 1u);
    if (requests.empty() || !SplitHttpRequest(requests.back(), parts)) ADD_FAILURE() << "no complete request";
    return parts;
  }

  std::optional<LoopbackHttpServer> server_;
  TempFolder languageFolder_;
  LanguageTable language_;
  WindowTestFolder folder_;
  std::unique_ptr<ConnectionWindowDriver> window_;
};

TEST_F(SubmitLogWindowTest, SendsTheWholeLogAndConfirms) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndEnd());
  const std::u16string log = window_->Log();
  ASSERT_NE(log.find(u"Initialization Sequence Completed\r\n"), log.npos);

  const auto box = SubmitAndWaitForBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, u"Connection log submited.");
  EXPECT_EQ(box->caption, u"Submit log");
  EXPECT_EQ(box->style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconInformation);

  const HttpRequestParts request = OnlyRequest();
  EXPECT_EQ(request.requestLine, "POST /submitlog.php?name=alice&ip=10.0.0.1 HTTP/1.0");
  ASSERT_GT(request.body.size(), kBeforeMember + kAfterMember);
  const std::string member = request.body.substr(kBeforeMember, request.body.size() - kBeforeMember - kAfterMember);
  EXPECT_EQ(Gunzip(member), platform::WideToNarrowBestFit(log));
  // Submitting changes nothing in the log.
  EXPECT_EQ(window_->Log(), log);
}

struct FailureCase : NamedCase {
  std::optional<std::uint32_t> status;  // none: nothing listens on the port
  StringId message;
};

class SubmitLogWindowFailure : public SubmitLogWindowTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SubmitLogWindowFailure, ShowsTheStepsMessage) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndEnd());
  if (GetParam().status) {
    server_->AnswerWith(*GetParam().status);
  } else {
    server_.reset();
  }
  const auto box = SubmitAndWaitForBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, LoadText(GetParam().message));
  EXPECT_EQ(box->caption, u"Fail to submit log");
  EXPECT_EQ(box->style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconError);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SubmitLogWindowFailure,
                         testing::Values(FailureCase{{"ServerError"}, 500, TextId::ServerProcessingFailed},
                                         FailureCase{{"Created"}, 201, TextId::ServerProcessingFailed},
                                         FailureCase{{"NoServer"}, std::nullopt, TextId::SendRequestFailed}),
                         CaseName());

// The query holds the fields as the last Connect left them: a refused
// Connect counts, typing afterwards does not.
TEST_F(SubmitLogWindowTest, QueryHoldsTheFieldsOfTheLastConnectEncoded) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndEnd());
  ASSERT_TRUE(window_->Connect(u" 10.0.0.1#x ", u"bob & co=1", u"pw"));
  ASSERT_EQ(window_->MessageBoxes().size(), 1u);
  ASSERT_TRUE(window_->Type(IDC_USER, u"carol"));
  ASSERT_TRUE(window_->Type(IDC_SERVER, u"10.9.9.9"));

  const auto box = SubmitAndWaitForBox();
  EXPECT_EQ(OnlyRequest().requestLine, "POST /submitlog.php?name=bob%20%26%20co%3D1&ip=10.0.0.1%23x HTTP/1.0");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconInformation);
}

// --- an upload that hangs on a log server that never answers ---

// Well below the upload's own time-outs (a minute without a byte), and
// long enough for a busy machine.
constexpr std::chrono::seconds kPromptly{20};

class SubmitLogWhileConnecting : public SubmitLogWindowTest {
 protected:
  // Connects with a child that waits (the test speaks for it), clicks
  // Submit Log against a silent server, and waits until the server has the
  // request.
  void ConnectAndSubmitToSilence() {
    server_->AnswerWith(ScriptedAnswer{"", ScriptedAnswer::Then::Silence});
    folder_.WriteConnection("wait\n");
    window_ = folder_.Open();
    ASSERT_TRUE(window_->Opened());
    ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
    ASSERT_TRUE(window_->Click(IDC_SUBMIT_LOG));
    ASSERT_TRUE(server_->WaitForRequests(1));
  }

  // As the reader thread hands over one output line.
  void ChildSays(const std::string& line) { window_->DeliverLine(line); }
};

TEST_F(SubmitLogWhileConnecting, OutputAndStateMoveOnWhileTheUploadWaits) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndSubmitToSilence());
  EXPECT_FALSE(window_->Enabled(IDC_SUBMIT_LOG));

  ChildSays("first line");
  ChildSays("second line");
  ChildSays("third line");
  ChildSays("Initialization Sequence Completed");
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected)) << window_->Describe();
  EXPECT_FALSE(window_->Visible());
  const std::u16string log = window_->Log();
  const auto second = log.find(u"second line\r\n");
  const auto third = log.find(u"third line\r\n");
  const auto connected = log.find(u"Initialization Sequence Completed\r\n");
  ASSERT_NE(second, log.npos) << platform::WideToNarrow(log);
  EXPECT_LT(log.find(u"first line\r\n"), second);
  EXPECT_LT(second, third);
  EXPECT_LT(third, connected);
  // Nothing is reported while the server says nothing.
  EXPECT_TRUE(window_->MessageBoxes().empty());
}

TEST_F(SubmitLogWhileConnecting, ClosingTheWindowCancelsTheUpload) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndSubmitToSilence());
  const auto closing = std::chrono::steady_clock::now();
  window_->Destroy();
  ASSERT_TRUE(window_->WaitForEnd());
  // The upload let go of its connection at once, not when its time ran out.
  EXPECT_TRUE(server_->WaitForHangUps(1, kPromptly));
  EXPECT_LT(std::chrono::steady_clock::now() - closing, kPromptly);
  EXPECT_TRUE(window_->MessageBoxes().empty());
}

}  // namespace

}  // namespace orvex
