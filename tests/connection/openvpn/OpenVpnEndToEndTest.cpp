// The runner with the real OpenVPN: Debian's openvpn serves on 127.0.0.1,
// the client files are the ones the program writes, and the runner starts
// tests/standins/openorvex (as openorvex.exe in the program's folder) with
// the program's own command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "connection/OpenVpnRunner.h"
#include "profiles/ConnectionProfile.h"
#include "tests/connection/RunnerRecord.h"
#include "tests/connection/openvpn/LoopbackServer.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"
#include "text/Texts.h"

namespace orvex {

namespace {

using Protocol = LoopbackSite::Protocol;

constexpr const char* kConnected = "Initialization Sequence Completed";

class OpenVpnEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0 || access("/dev/net/tun", R_OK | W_OK) != 0)
      GTEST_SKIP() << "the OpenVPN server needs root and /dev/net/tun";
    site_.emplace();
    ASSERT_TRUE(site_->Ready()) << site_->Problem();
    name_ = program_.Path().filename().u16string();
    std::filesystem::copy_file(ORVEX_OPENORVEX, program_.Path() / "openorvex.exe");
    program_.Write("OrvexGUI.tpl", site_->ClientTemplate());
  }

  // A test that failed half-way may leave the client running: stop it as
  // the window's destruction would. The servers stop with their objects.
  void TearDown() override {
    if (!runner_) return;
    runner_->Detach();
    runner_->SetExitEvent();
    runner_->WaitForChild(kPatienceMs);
  }

  void StartServer(Protocol protocol, std::unique_ptr<LoopbackServer>& server) {
    server = site_->StartServer(protocol);
    ASSERT_TRUE(server->Started());
    ASSERT_TRUE(server->WaitForLine(kConnected)) << server->Log();
  }

  // What the connection window does on Connect: validate, write the files,
  // build the names and the command line, make and start the runner.
  void Connect(const std::u16string& protocol, const char* password) {
    ConnectionProfile profile(program_.Wide());
    const std::string server = "127.0.0.1:" + std::to_string(site_->Port());
    const std::string user = kSiteUser;
    ASSERT_EQ(profile.Validate(std::u16string(server.begin(), server.end()), std::u16string(user.begin(), user.end()),
                               std::u16string(password, password + std::char_traits<char>::length(password))),
              0);
    ASSERT_TRUE(profile.WriteFiles(name_, protocol).Succeeded());
    const std::u16string exitEvent = FormatText(TextId::ExitEventName, name_);
    const std::u16string commandLine = FormatText(TextId::OpenVpnCommandLine, profile.Folder(), exitEvent, name_);
    runner_ = OpenVpnRunner::Create(std::make_shared<RecordingSink>(record_), exitEvent);
    ASSERT_TRUE(runner_->Start(commandLine, profile.Folder()).Succeeded());
  }

  // Disconnect: the exit event stops the child, the end arrives, the window
  // lets go and the reader releases the runner.
  void DisconnectAndExpectTheEnd() {
    runner_->SetExitEvent();
    ExpectTheEnd();
  }

  void ExpectTheEnd() {
    ASSERT_TRUE(record_->WaitForEnd()) << Log();
    runner_.reset();
    ASSERT_TRUE(record_->WaitForRelease());
    EXPECT_EQ(record_->Ends(), 1);
    EXPECT_EQ(record_->LinesAtEnd(), record_->Lines().size());
  }

  std::string Log() const {
    std::string log;
    for (const std::string& line : record_->Lines()) log += line + "\n";
    return log;
  }

  std::optional<LoopbackSite> site_;
  TempFolder program_;
  std::u16string name_;
  std::shared_ptr<RunnerRecord> record_ = std::make_shared<RunnerRecord>();
  std::shared_ptr<OpenVpnRunner> runner_;
};

struct ProtocolCase : NamedCase {
  Protocol server;
  const char16_t* profileProtocol;
};

class OpenVpnEndToEndProtocol : public OpenVpnEndToEnd, public testing::WithParamInterface<ProtocolCase> {};

TEST_P(OpenVpnEndToEndProtocol, ConnectsAndTheExitEventStopsTheChild) {
  std::unique_ptr<LoopbackServer> server;
  ASSERT_NO_FATAL_FAILURE(StartServer(GetParam().server, server));
  ASSERT_NO_FATAL_FAILURE(Connect(GetParam().profileProtocol, kSitePassword));
  ASSERT_TRUE(record_->WaitForLineContaining(kConnected)) << Log() << server->Log();
  DisconnectAndExpectTheEnd();
  EXPECT_TRUE(record_->WaitForLineContaining("SIGTERM")) << Log();
}

INSTANTIATE_TEST_SUITE_P(Servers, OpenVpnEndToEndProtocol,
                         testing::Values(ProtocolCase{{"Udp"}, Protocol::Udp, u"UDP"},
                                         ProtocolCase{{"Tcp"}, Protocol::Tcp, u"TCP"}),
                         CaseName());

TEST_F(OpenVpnEndToEnd, WrongPasswordDeliversAuthFailedThenTheEnd) {
  std::unique_ptr<LoopbackServer> udp;
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Udp, udp));
  ASSERT_NO_FATAL_FAILURE(Connect(u"UDP", "wrong-password"));
  // The child ends by itself.
  ExpectTheEnd();
  EXPECT_TRUE(record_->WaitForLineContaining("AUTH_FAILED")) << Log();
  for (const std::string& line : record_->Lines()) EXPECT_EQ(line.find(kConnected), line.npos) << line;
}

TEST_F(OpenVpnEndToEnd, ServerKilledWhileConnectedDeliversProcessRestarting) {
  std::unique_ptr<LoopbackServer> udp;
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Udp, udp));
  ASSERT_NO_FATAL_FAILURE(Connect(u"UDP", kSitePassword));
  ASSERT_TRUE(record_->WaitForLineContaining(kConnected)) << Log() << udp->Log();
  udp->Kill();
  EXPECT_TRUE(record_->WaitForLineContaining("process restarting")) << Log();
  DisconnectAndExpectTheEnd();
}

TEST_F(OpenVpnEndToEnd, TcpOnlyWorksWhenTheUdpServerIsDown) {
  std::unique_ptr<LoopbackServer> tcp;
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Tcp, tcp));
  ASSERT_NO_FATAL_FAILURE(Connect(u"Auto", kSitePassword));
  ASSERT_TRUE(record_->WaitForLineContaining(kConnected)) << Log() << tcp->Log();
  EXPECT_TRUE(record_->WaitForLineContaining("process restarting")) << "UDP was tried first\n" << Log();
  DisconnectAndExpectTheEnd();
}

}  // namespace

}  // namespace orvex
