// The connection window with the real OpenVPN: Debian's openvpn serves on
// 127.0.0.1, and the window, on the in-memory window system, runs
// tests/standins/openorvex as openorvex.exe in its program folder with the
// files it wrote itself from what was typed into it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "connection/StateIcon.h"
#include "platform/CodePage.h"
#include "platform/ui/headless/UserActions.h"
#include "resources/resource.h"
#include "tests/connection/ConnectionWindowDriver.h"
#include "tests/connection/openvpn/LoopbackServer.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using Protocol = LoopbackSite::Protocol;

constexpr int kUdpChoice = 1;  // Auto, UDP, TCP

class WindowEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body is then not run, so server_ and window_ stay
    // null.
    if (geteuid() != 0 || access("/dev/net/tun", R_OK | W_OK) != 0)
      GTEST_SKIP() << "the OpenVPN server needs root and /dev/net/tun";
    ASSERT_TRUE(site_.Ready()) << site_.Problem();
    std::filesystem::copy_file(ORVEX_OPENORVEX, program_.Path() / "openorvex.exe");
    program_.Write("OrvexGUI.tpl", site_.ClientTemplate());
    server_ = site_.StartServer(Protocol::Udp);
    ASSERT_TRUE(server_->Started());
    // A started process is not yet a server that answers; without this wait the client's first try
    // could come too early.
    ASSERT_TRUE(server_->WaitForLine("Initialization Sequence Completed")) << server_->Log();
    // ConnectionName is virtual and works here because SetUp runs on the finished object; a call
    // from this class's constructor would miss the override in WindowEndToEndName.
    window_ = std::make_unique<ConnectionWindowDriver>(ConnectionName(), program_.Wide());
    ASSERT_TRUE(window_->Opened());
  }

  // Unique on the machine, as the instance marker and exit event need.
  virtual std::u16string ConnectionName() const { return program_.Path().filename().u16string(); }

  void Connect(const char16_t* password) {
    const std::string server = "127.0.0.1:" + std::to_string(site_.Port());
    ASSERT_TRUE(
        platform::headless::Choose(ConnectionWindowDriver::System(), window_->Window(), IDC_PROTOCOL, kUdpChoice));
    ASSERT_TRUE(window_->Connect(platform::NarrowToWide(server), platform::NarrowToWide(kSiteUser), password));
    ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting)) << Log();
  }

  std::string Log() const { return platform::WideToNarrow(window_->Log()); }

  // Members are destroyed in reverse order: the window goes first, then the server, then the
  // program folder, and the site last.
  LoopbackSite site_;
  TempFolder program_;
  std::unique_ptr<LoopbackServer> server_;
  std::unique_ptr<ConnectionWindowDriver> window_;
};

TEST_F(WindowEndToEnd, ConnectsHidesReconnectsWhenTheServerDiesAndDisconnects) {
  ASSERT_NO_FATAL_FAILURE(Connect(platform::NarrowToWide(kSitePassword).c_str()));

  const auto connected = window_->WaitForState(ConnectionState::Connected);
  ASSERT_TRUE(connected) << Log();
  EXPECT_EQ(ui::RecordText(connected->record.info), connected->title);
  EXPECT_EQ(connected->record.timeout, kBalloonTimeoutMs);
  EXPECT_FALSE(window_->Visible());

  server_->Kill();
  const auto reconnecting = window_->WaitForState(ConnectionState::Reconnecting);
  ASSERT_TRUE(reconnecting) << Log();
  EXPECT_EQ(ui::RecordText(reconnecting->record.info), reconnecting->title);
  EXPECT_NE(Log().find("process restarting"), std::string::npos);

  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnecting)) << Log();
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected)) << Log();
  EXPECT_TRUE(window_->Visible());
  EXPECT_NE(Log().find("SIGTERM"), std::string::npos) << Log();
  EXPECT_EQ(Log().find(kSitePassword), std::string::npos);
}

TEST_F(WindowEndToEnd, WrongPasswordEndsDisconnectedWithTheServersRefusalInTheLog) {
  ASSERT_NO_FATAL_FAILURE(Connect(u"wrong-password"));
  const auto disconnected = window_->WaitForState(ConnectionState::Disconnected);
  ASSERT_TRUE(disconnected) << Log();
  EXPECT_NE(Log().find("AUTH_FAILED"), std::string::npos) << Log();
  EXPECT_TRUE(window_->Log().ends_with(u"Disconnected\r\n"));
  // The final state alone would not show a brief Connected on the way, so the title of every
  // recorded icon call is checked.
  for (const auto& call : window_->IconCalls()) EXPECT_NE(call.title, window_->TitleOf(ConnectionState::Connected));
}

// Names that OpenVPN would split or read as a comment or a quote if the
// configuration named their credentials file as they stand.
struct NameCase : NamedCase {
  std::u16string prefix;
};

class WindowEndToEndName : public WindowEndToEnd, public testing::WithParamInterface<NameCase> {
 protected:
  std::u16string ConnectionName() const override { return GetParam().prefix + WindowEndToEnd::ConnectionName(); }
};

TEST_P(WindowEndToEndName, Connects) {
  ASSERT_NO_FATAL_FAILURE(Connect(platform::NarrowToWide(kSitePassword).c_str()));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connected)) << Log();
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected)) << Log();
}

INSTANTIATE_TEST_SUITE_P(Names, WindowEndToEndName,
                         testing::Values(NameCase{{"Blank"}, u"My VPN "}, NameCase{{"TwoBlanks"}, u"a  b "},
                                         NameCase{{"LeadingBlank"}, u" "}, NameCase{{"NumberSign"}, u"#1 "},
                                         NameCase{{"Semicolon"}, u";"}, NameCase{{"Apostrophe"}, u"'s "}),
                         CaseName());

}  // namespace

}  // namespace orvex
