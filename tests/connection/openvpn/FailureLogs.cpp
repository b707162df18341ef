// failure_logs (Linux build): makes, for real on 127.0.0.1, the log the
// program submits for each connection failure of FailureSite.h.
//   failure_logs linux|wine FOLDER
// linux: the connection window on the in-memory window system runs
//        tests/standins/openorvex, that is Debian's openvpn.
// wine:  OrvexGUI.exe of the Windows build (ORVEX_WINDOWS_BUILD) runs the
//        cross-built OpenVPN client for Windows under wine, on the current
//        display and wine session; cases the client under wine cannot show
//        are left out.
// Writes FOLDER/<case>.log, the log box's text in the narrow code page as
// Submit Log sends it, and prints the case's name. Exit code 77 when the
// servers cannot run here (they need root and /dev/net/tun), 1 when a case
// could not be made.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/CodePage.h"
#include "profiles/ConnectionProfile.h"
#include "resources/resource.h"
#include "tests/connection/ConnectionWindowDriver.h"
#include "tests/connection/openvpn/FailureSite.h"
#include "tests/connection/openvpn/WineDesktop.h"
#include "tests/support/TempFolder.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;
using Ending = FailureCase::Ending;

// The connection's files as the window would have written them at an
// earlier Connect with the case's protocol, so that the window opens with
// that protocol chosen.
std::string WriteConnection(const std::filesystem::path& folder, const std::u16string& name, const FailureCase& failure,
                            const FailureSite& site) {
  ConnectionProfile profile(folder.u16string());
  const std::u16string password = platform::NarrowToWide(failure.password);
  if (profile.Validate(platform::NarrowToWide(site.ServerText()), platform::NarrowToWide(kSiteUser), password) != 0)
    return "the window would refuse the server " + site.ServerText();
  if (!profile.WriteFiles(name, site.ProfileProtocol()).Succeeded()) return "cannot write the connection's files";
  return {};
}

bool Connects(const FailureCase& failure) {
  return failure.ending == Ending::UserDisconnects || failure.ending == Ending::ServerFreezes;
}

bool StartsOver(const FailureCase& failure) {
  return failure.ending == Ending::UserGivesUp || failure.ending == Ending::ServerFreezes;
}

struct Made {
  std::string log;      // the narrow text Submit Log sends
  std::string problem;  // why there is none
};

Made OnLinux(const FailureCase& failure, FailureSite& site) {
  TempFolder program;
  std::filesystem::copy_file(ORVEX_OPENORVEX, program.Path() / "openorvex.exe");
  program.Write("OrvexGUI.tpl", site.Template({}));
  // Unique on the machine, as the instance marker and the exit event need.
  const std::u16string name = program.Path().filename().u16string();
  if (std::string problem = WriteConnection(program.Path(), name, failure, site); !problem.empty())
    return {{}, problem};

  ConnectionWindowDriver window(name, program.Wide());
  if (!window.Opened()) return {{}, "the window did not open"};
  const auto password = platform::NarrowToWide(failure.password);
  if (!window.Connect(platform::NarrowToWide(site.ServerText()), platform::NarrowToWide(kSiteUser), password))
    return {{}, "Connect failed\n" + window.Describe()};
  if (Connects(failure) && !window.WaitForState(ConnectionState::Connected))
    return {{}, "never connected\n" + window.Describe()};
  if (failure.ending == Ending::ServerFreezes) site.FreezeServer();
  if (StartsOver(failure) && !window.WaitForState(ConnectionState::Reconnecting))
    return {{}, "never started over\n" + window.Describe()};
  if (failure.ending != Ending::ByItself && !window.Click(ui::CommandId::Ok))
    return {{}, "cannot click Disconnect\n" + window.Describe()};
  if (!window.WaitForState(ConnectionState::Disconnected)) return {{}, "never disconnected\n" + window.Describe()};
  return {platform::WideToNarrowBestFit(window.Log()), {}};
}

// Seconds when all goes well; wine on a busy machine takes far longer.
constexpr auto kWinePatience = 180s;
constexpr const char* kIdle = "";
constexpr const char* kConnected = " is Connected";
constexpr const char* kReconnecting = " is Reconnecting";
constexpr const char* kDisconnected = " is Disconnected";
constexpr unsigned kTrayNotify = 0x806E;
constexpr unsigned kLeftButtonDown = 0x0201;
constexpr int kConnectButton = 1;  // Connect, or Disconnect while a child runs
constexpr int kCloseButton = 2;

Made UnderWine(const FailureCase& failure, FailureSite& site) {
  const wine::ProgramFolder folder("Orvex", site.Template(kWineClientLines));
  const std::u16string name = platform::NarrowToWide(failure.name);
  if (std::string problem = WriteConnection(folder.Path(), name, failure, site); !problem.empty()) return {{}, problem};

  wine::ConnectionProgram program(folder, failure.name);
  if (!program.WaitFor(kIdle, true, kWinePatience)) return {{}, "the window did not open"};
  if (!program.SetText(kIdle, IDC_SERVER, site.ServerText()) || !program.SetText(kIdle, IDC_USER, kSiteUser) ||
      !program.SetText(kIdle, IDC_PASSWORD, failure.password) || !program.Click(kIdle, kConnectButton))
    return {{}, "cannot type into the window or click Connect"};
  if (Connects(failure) && !program.WaitFor(kConnected, false, kWinePatience)) return {{}, "never connected"};
  if (failure.ending == Ending::ServerFreezes) site.FreezeServer();
  // Connected, the window hides: Disconnect is clicked in the window
  // brought back from the notification area.
  const char* state = StartsOver(failure) ? kReconnecting : kConnected;
  if (StartsOver(failure) && !program.WaitFor(state, !Connects(failure), kWinePatience))
    return {{}, "never started over"};
  if (Connects(failure) &&
      !(program.Post(state, kTrayNotify, 0, kLeftButtonDown) && program.WaitFor(state, true, kWinePatience)))
    return {{}, "cannot bring the window back"};
  if (failure.ending != Ending::ByItself && !program.Click(state, kConnectButton))
    return {{}, "cannot click Disconnect"};
  if (!program.WaitFor(kDisconnected, true, kWinePatience)) return {{}, "never disconnected"};

  // The remote control hands the log box's text over with LF line ends;
  // the box holds CR LF.
  std::string log;
  for (const char c : program.Text(kDisconnected, IDC_LOG)) log += c == '\n' ? std::string("\r\n") : std::string(1, c);
  if (!program.Click(kDisconnected, kCloseButton) || !program.WaitForExit(kWinePatience))
    return {{}, "the program did not close"};
  return {log, {}};
}

int Run(const std::string& client, const std::filesystem::path& out) {
  if (geteuid() != 0 || access("/dev/net/tun", R_OK | W_OK) != 0) {
    std::fprintf(stderr, "failure_logs: the OpenVPN server needs root and /dev/net/tun\n");
    return 77;
  }
  const bool wine = client == "wine";
  if (const std::string missing = wine ? wine::Missing() : std::string(); !missing.empty()) {
    std::fprintf(stderr, "failure_logs: %s\n", missing.c_str());
    return 1;
  }
  std::filesystem::create_directories(out);
  for (const FailureCase& failure : FailureCases()) {
    if (wine && !failure.underWine) continue;
    FailureSite site(failure);
    const Made made =
        site.Problem().empty() ? (wine ? UnderWine(failure, site) : OnLinux(failure, site)) : Made{{}, site.Problem()};
    if (!made.problem.empty()) {
      std::fprintf(stderr, "failure_logs: %s: %s\n", failure.name, made.problem.c_str());
      return 1;
    }
    std::ofstream(out / (std::string(failure.name) + ".log"), std::ios::binary) << made.log;
    std::printf("%s\n", failure.name);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

}  // namespace orvex

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "linux" && std::string(argv[1]) != "wine")) {
    std::fprintf(stderr, "usage: failure_logs linux|wine FOLDER\n");
    return 2;
  }
  return orvex::Run(argv[1], argv[2]);
}
