// The Windows program with the real OpenVPN client for Windows, under wine
// on the test display: Debian's openvpn serves on 127.0.0.1, OrvexGUI.exe
// runs from a program folder that holds the cross-built client as
// openorvex.exe, and the test is the user, typing into the window and
// clicking its buttons from another program, and watching the window's
// title, visibility and log and the child process.
//
// Runs from the Windows build's tests (tools/sessions/wine-end-to-end.sh),
// inside its virtual display and wine session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "resources/resource.h"
#include "tests/connection/openvpn/LoopbackServer.h"
#include "tests/connection/openvpn/WineDesktop.h"
#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

using namespace std::chrono_literals;
using Protocol = LoopbackSite::Protocol;

// Seconds when all goes well, on a busy machine with wine far more.
constexpr auto kPatience = 180s;
constexpr const char* kName = "Office";
constexpr int kConnectButton = 1;  // IDOK: Connect, or Disconnect while a child runs
constexpr int kCloseButton = 2;    // IDCANCEL
constexpr unsigned kTrayNotify = 0x806E;
constexpr unsigned kLeftButtonDown = 0x0201;

constexpr const char* kIdle = "";
constexpr const char* kConnected = " is Connected";
constexpr const char* kReconnecting = " is Reconnecting";
constexpr const char* kDisconnected = " is Disconnected";

class WineEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0 || access("/dev/net/tun", R_OK | W_OK) != 0)
      GTEST_SKIP() << "the OpenVPN server needs root and /dev/net/tun";
    const std::string missing = wine::Missing();
    ASSERT_TRUE(missing.empty()) << missing;
    ASSERT_TRUE(site_.Ready()) << site_.Problem();
  }

  void StartServer(Protocol protocol, std::unique_ptr<LoopbackServer>& server) {
    server = site_.StartServer(protocol);
    ASSERT_TRUE(server->Started());
    ASSERT_TRUE(server->WaitForLine("Initialization Sequence Completed")) << server->Log();
  }

  void Open(const std::string& subfolder = "Orvex") {
    folder_ = std::make_unique<wine::ProgramFolder>(subfolder, site_.ClientTemplate(kWineClientLines));
    program_ = std::make_unique<wine::ConnectionProgram>(*folder_, kName);
    ASSERT_TRUE(program_->WaitFor(kIdle, true, kPatience)) << "the window did not open";
  }

  // Types the server, user name and password (the protocol stays Auto: UDP
  // first, then TCP).
  void Type(const std::string& password) {
    ASSERT_TRUE(program_->SetText(kIdle, IDC_SERVER, Server()));
    ASSERT_TRUE(program_->SetText(kIdle, IDC_USER, kSiteUser));
    ASSERT_TRUE(program_->SetText(kIdle, IDC_PASSWORD, password));
  }

  // Connect with the right password: the notification area shows a balloon
  // once connected.
  void Connect() {
    ASSERT_NO_FATAL_FAILURE(Type(kSitePassword));
    ASSERT_TRUE(program_->ClickAndSeeABalloon(kIdle, kConnectButton, kPatience)) << "no balloon\n" << AnyLog();
  }

  void ExpectConnectedAndHidden() { ASSERT_TRUE(program_->WaitFor(kConnected, false, kPatience)) << AnyLog(); }

  // The window back from the notification area, Disconnect, and the child
  // gone: it was told through the exit event.
  void DisconnectAndExpectTheChildGone() {
    ASSERT_TRUE(program_->Post(kConnected, kTrayNotify, 0, kLeftButtonDown));
    ASSERT_TRUE(program_->WaitFor(kConnected, true, kPatience)) << "the notification-area click did not show it";
    const auto children = program_->Children();
    ASSERT_EQ(children.size(), 1u) << "one OpenVPN child while connected:\n" << wine::CommandLines(children);
    ASSERT_TRUE(program_->Click(kConnected, kConnectButton));
    ASSERT_TRUE(program_->WaitFor(kDisconnected, true, kPatience)) << AnyLog();
    EXPECT_TRUE(wine::WaitForProcessEnd(children.front(), kPatience));
    const std::string log = program_->Text(kDisconnected, IDC_LOG);
    EXPECT_NE(log.find("SIGTERM[hard,] received, process exiting"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("Disconnected\n")) << log;
  }

  // Close ends the program; no OpenVPN child of this folder is left.
  void CloseAndExpectNothingRunning() {
    ASSERT_TRUE(program_->Click(kDisconnected, kCloseButton));
    EXPECT_TRUE(program_->WaitForExit(kPatience));
    for (const pid_t child : program_->Children()) EXPECT_TRUE(wine::WaitForProcessEnd(child, kPatience));
  }

  std::string Server() const { return "127.0.0.1:" + std::to_string(site_.Port()); }

  // The log under whatever title the window has, for failure messages.
  std::string AnyLog() {
    for (const char* state : {kIdle, " is Connecting", kReconnecting, kConnected, " is Disconnecting", kDisconnected}) {
      const std::string log = program_->Text(state, IDC_LOG);
      if (!log.empty()) return "window title: " + program_->Title(state) + "\nlog:\n" + log;
    }
    return "no window";
  }

  LoopbackSite site_;
  std::unique_ptr<wine::ProgramFolder> folder_;
  std::unique_ptr<wine::ConnectionProgram> program_;
};

struct FolderCase : NamedCase {
  const char* subfolder;
};

class WineProgramFolders : public WineEndToEnd, public testing::WithParamInterface<FolderCase> {};

TEST_P(WineProgramFolders, ConnectsWithTheFilesItWroteHidesAndDisconnectsThroughTheExitEvent) {
  std::unique_ptr<LoopbackServer> udp;
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Udp, udp));
  ASSERT_NO_FATAL_FAILURE(Open(GetParam().subfolder));
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_NO_FATAL_FAILURE(ExpectConnectedAndHidden()) << udp->Log();

  // The files the child read are the ones the window wrote from the input.
  const std::string config = folder_->Read(std::string(kName) + ".ovpn");
  EXPECT_TRUE(config.starts_with("#Orvex Auto 127.0.0.1 " + std::to_string(site_.Port()) + "\r\n")) << config;
  EXPECT_NE(config.find("auth-user-pass Office.pass\r\n"), std::string::npos) << config;
  EXPECT_TRUE(config.ends_with(site_.ClientTemplate(kWineClientLines))) << config;
  EXPECT_EQ(folder_->Read(std::string(kName) + ".pass"), std::string(kSiteUser) + "\r\n" + kSitePassword + "\r\n");
  EXPECT_TRUE(udp->WaitForLine(std::string("authentication succeeded for username '") + kSiteUser + "'")) << udp->Log();

  ASSERT_NO_FATAL_FAILURE(DisconnectAndExpectTheChildGone());
  EXPECT_EQ(program_->Text(kDisconnected, IDC_LOG).find(kSitePassword), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectNothingRunning());
}

// "Program Files" holds a blank: the child's path on its command line and
// its working folder must survive it.
INSTANTIATE_TEST_SUITE_P(Wine, WineProgramFolders,
                         testing::Values(FolderCase{{"PlainFolder"}, "Orvex"},
                                         FolderCase{{"FolderWithABlank"}, "Program Files/Orvex VPN"}),
                         CaseName());

TEST_F(WineEndToEnd, WrongPasswordEndsDisconnectedWithTheRefusalInTheLog) {
  std::unique_ptr<LoopbackServer> udp;
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Udp, udp));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Type("wrong-password"));
  ASSERT_TRUE(program_->Click(kIdle, kConnectButton));
  ASSERT_TRUE(program_->WaitFor(kDisconnected, true, kPatience)) << AnyLog();
  const std::string log = program_->Text(kDisconnected, IDC_LOG);
  EXPECT_NE(log.find("AUTH: Received control message: AUTH_FAILED"), std::string::npos) << log;
  EXPECT_EQ(log.find("Initialization Sequence Completed"), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("Disconnected\n")) << log;
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectNothingRunning());
}

TEST_F(WineEndToEnd, ServerKilledWhileConnectedReconnectsWhenItIsBack) {
  std::unique_ptr<LoopbackServer> udp;
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Udp, udp));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_NO_FATAL_FAILURE(ExpectConnectedAndHidden());

  udp->Kill();
  ASSERT_TRUE(program_->WaitFor(kReconnecting, false, kPatience)) << AnyLog();
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Udp, udp));
  ASSERT_NO_FATAL_FAILURE(ExpectConnectedAndHidden()) << udp->Log();
  ASSERT_NO_FATAL_FAILURE(DisconnectAndExpectTheChildGone());
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectNothingRunning());
}

TEST_F(WineEndToEnd, UdpServerDownConnectsOverTcp) {
  std::unique_ptr<LoopbackServer> tcp;
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Tcp, tcp));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_NO_FATAL_FAILURE(ExpectConnectedAndHidden()) << tcp->Log();
  EXPECT_TRUE(tcp->WaitForLine(std::string("authentication succeeded for username '") + kSiteUser + "'")) << tcp->Log();
  ASSERT_NO_FATAL_FAILURE(DisconnectAndExpectTheChildGone());
  const std::string log = program_->Text(kDisconnected, IDC_LOG);
  EXPECT_NE(log.find("process restarting"), std::string::npos) << "UDP was tried first\n" << log;
  EXPECT_NE(log.find("TCP connection established"), std::string::npos) << log;
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectNothingRunning());
}

// Ended from the task manager or crashed, the program runs none of its own
// shutdown: OpenVPN must end with it all the same, and not keep the tunnel
// up with no window to end it.
TEST_F(WineEndToEnd, ProgramEndedByForceWhileConnectedTakesOpenVpnWithIt) {
  std::unique_ptr<LoopbackServer> udp;
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Udp, udp));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_NO_FATAL_FAILURE(ExpectConnectedAndHidden()) << udp->Log();
  const auto children = program_->Children();
  ASSERT_EQ(children.size(), 1u) << wine::CommandLines(children);
  program_->EndByForce();
  EXPECT_TRUE(wine::WaitForProcessEnd(children.front(), kPatience)) << "OpenVPN outlived the program";
}

// The runner's own test on the Windows build, with the real client and
// this site's server: a runner fault shows here without the window.
TEST_F(WineEndToEnd, RunnerDeliversTheRealClientsLinesAndStopsItThroughTheExitEvent) {
  std::unique_ptr<LoopbackServer> udp;
  ASSERT_NO_FATAL_FAILURE(StartServer(Protocol::Udp, udp));
  const wine::ProgramFolder folder("Orvex", site_.ClientTemplate(kWineClientLines));
  folder.Write("Site.ovpn", "remote 127.0.0.1 " + std::to_string(site_.Port()) +
                                " udp\r\nauth-user-pass Site.pass\r\n" + folder.Read("OrvexGUI.tpl"));
  folder.Write("Site.pass", std::string(kSiteUser) + "\r\n" + kSitePassword + "\r\n");
  const auto answer = wine::Run({(wine::WindowsBuild() / "tests/connection/connection_tests.exe").string(),
                                 "--gtest_filter=OpenVpnRunnerWithTheRealClient.*"},
                                {"ORVEX_OPENVPN_SITE=" + wine::WindowsPath(folder.Path())});
  EXPECT_EQ(answer.exitCode, 0) << answer.output;
  EXPECT_NE(answer.output.find("[       OK ] OpenVpnRunnerWithTheRealClient."), std::string::npos) << answer.output;
  EXPECT_TRUE(udp->WaitForLine("authentication succeeded")) << udp->Log();
}

}  // namespace

}  // namespace orvex
