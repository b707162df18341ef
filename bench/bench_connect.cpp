// Connect and disconnect with the real OpenVPN on 127.0.0.1, in one run:
//  - the Windows program under wine with the OpenVPN client for Windows:
//    from the Connect click to the title "is Connected", and from the
//    Disconnect click to "is Disconnected", timed inside wine by gui_remote;
//  - the Linux build's window on the in-memory window system with Debian's
//    client (tests/standins/openorvex): the same two spans.
// Medians of several runs (the first argument, default 5). Needs root and
// /dev/net/tun (the server), a display and the wine session in which the
// Windows build's tests run:
//   xvfb-run -a bash -c 'tools/wine/wine-session.sh start; build/linux/bench/bench_connect; tools/wine/wine-session.sh
//   stop'
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/ui/Types.h"
#include "resources/resource.h"
#include "tests/connection/ConnectionWindowDriver.h"
#include "tests/connection/openvpn/LoopbackServer.h"
#include "tests/connection/openvpn/WineDesktop.h"
#include "tests/support/TempFolder.h"
#include "text/Texts.h"

namespace orvex {

namespace {

using namespace std::chrono_literals;

struct Spans {
  std::vector<double> connect;
  std::vector<double> disconnect;
};

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Milliseconds(std::chrono::steady_clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// gui_remote's own measurement, or -1 when the window never got there.
double TimedClick(wine::ConnectionProgram& program, const std::string& from, const std::string& to, bool visible) {
  const auto answer = wine::Run({(wine::WindowsBuild() / "tests/probes/gui_remote.exe").string(), "time",
                                 program.Title(from), "1", program.Title(to), visible ? "visible" : "hidden"});
  return answer.exitCode == 0 ? std::stod(answer.output) : -1;
}

Spans UnderWine(const LoopbackSite& site, int runs) {
  Spans spans;
  const wine::ProgramFolder folder("Orvex", site.ClientTemplate(kWineClientLines));
  wine::ConnectionProgram program(folder, "Bench");
  if (!program.WaitFor("", true, 120s)) return spans;
  program.SetText("", IDC_SERVER, "127.0.0.1:" + std::to_string(site.Port()));
  program.SetText("", IDC_USER, kSiteUser);
  program.SetText("", IDC_PASSWORD, kSitePassword);
  std::string idle;
  for (int run = 0; run < runs; ++run) {
    const double connect = TimedClick(program, idle, " is Connected", false);
    program.Post(" is Connected", 0x806E, 0, 0x0201);  // the notification-area icon shows it
    if (connect < 0 || !program.WaitFor(" is Connected", true, 120s)) break;
    const double disconnect = TimedClick(program, " is Connected", " is Disconnected", true);
    if (disconnect < 0) break;
    spans.connect.push_back(connect);
    spans.disconnect.push_back(disconnect);
    idle = " is Disconnected";
  }
  program.Click(idle, 2);
  program.WaitForExit(120s);
  return spans;
}

Spans OnLinux(const LoopbackSite& site, int runs) {
  Spans spans;
  const TempFolder folder;
  std::filesystem::copy_file(ORVEX_OPENORVEX, folder.Path() / "openorvex.exe");
  folder.Write("OrvexGUI.tpl", site.ClientTemplate());
  ConnectionWindowDriver window(u"Bench", folder.Wide());
  const std::u16string server = platform::NarrowToWide("127.0.0.1:" + std::to_string(site.Port()));
  for (int run = 0; run < runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    if (!window.Connect(server, platform::NarrowToWide(kSiteUser), platform::NarrowToWide(kSitePassword)) ||
        !window.WaitForState(ConnectionState::Connected))
      break;
    spans.connect.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    start = std::chrono::steady_clock::now();
    if (!window.Click(platform::ui::CommandId::Ok) || !window.WaitForState(ConnectionState::Disconnected)) break;
    spans.disconnect.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
  }
  return spans;
}

}  // namespace

int Main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  if (geteuid() != 0 || access("/dev/net/tun", R_OK | W_OK) != 0) {
    std::fprintf(stderr, "bench_connect: the OpenVPN server needs root and /dev/net/tun\n");
    return 1;
  }
  if (const std::string missing = wine::Missing(); !missing.empty()) {
    std::fprintf(stderr, "bench_connect: %s\n", missing.c_str());
    return 1;
  }
  LoopbackSite site;
  if (!site.Ready()) {
    std::fprintf(stderr, "bench_connect: %s\n", site.Problem().c_str());
    return 1;
  }
  const auto server = site.StartServer(LoopbackSite::Protocol::Udp);
  if (!server->WaitForLine("Initialization Sequence Completed")) {
    std::fprintf(stderr, "bench_connect: the server did not start:\n%s", server->Log().c_str());
    return 1;
  }
  const Spans wine = UnderWine(site, runs);
  const Spans native = OnLinux(site, runs);
  std::printf("median of %d runs (ms)                  connect  disconnect\n", runs);
  std::printf("Windows program, wine, openvpn.exe    %9.1f  %9.1f  (%zu/%zu runs)\n", Median(wine.connect),
              Median(wine.disconnect), wine.connect.size(), wine.disconnect.size());
  std::printf("Linux build, headless, Debian openvpn %9.1f  %9.1f  (%zu/%zu runs)\n", Median(native.connect),
              Median(native.disconnect), native.connect.size(), native.disconnect.size());
  return 0;
}

}  // namespace orvex

int main(int argc, char** argv) { return orvex::Main(argc, argv); }
