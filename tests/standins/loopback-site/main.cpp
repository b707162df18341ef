// loopback_site (Linux build): Debian's openvpn serving one throwaway site
// on 127.0.0.1, over UDP and TCP on the same free port, for the user and
// password of tests/connection/openvpn/LoopbackServer.h.
//   loopback_site FOLDER
// writes FOLDER/OrvexGUI.tpl, the site template for the OpenVPN client for
// Windows under wine, and prints "port N" once both servers serve. It
// serves until its standard input ends or it gets SIGINT, SIGTERM or
// SIGHUP, then stops both servers and ends. Exit code 1 when the servers
// cannot start (they need root and /dev/net/tun).
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "tests/connection/openvpn/LoopbackServer.h"

namespace orvex {

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "loopback_site: %s\n", why.c_str());
  return 1;
}

// Blocks the stopping signals in every thread, so that the main thread can
// wait for them; the end of standard input raises one.
sigset_t StoppingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

int Main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: loopback_site FOLDER");
  const sigset_t signals = StoppingSignals();
  if (geteuid() != 0 || access("/dev/net/tun", R_OK | W_OK) != 0)
    return Fail("the OpenVPN server needs root and /dev/net/tun");

  LoopbackSite site;
  if (!site.Ready()) return Fail(site.Problem());
  std::ofstream(std::filesystem::path(argv[1]) / "OrvexGUI.tpl", std::ios::binary)
      << site.ClientTemplate(kWineClientLines);
  std::unique_ptr<LoopbackServer> servers[] = {site.StartServer(LoopbackSite::Protocol::Udp),
                                               site.StartServer(LoopbackSite::Protocol::Tcp)};
  for (const auto& server : servers)
    if (!server->Started() || !server->WaitForLine("Initialization Sequence Completed"))
      return Fail("a server did not start:\n" + server->Log());
  std::printf("port %d\n", site.Port());
  std::fflush(stdout);

  std::thread([] {
    char ignored[256];
    while (read(STDIN_FILENO, ignored, sizeof ignored) > 0) {
    }
    kill(getpid(), SIGTERM);
  }).detach();
  int received = 0;
  sigwait(&signals, &received);
  return 0;
}

}  // namespace orvex

int main(int argc, char** argv) { return orvex::Main(argc, argv); }
