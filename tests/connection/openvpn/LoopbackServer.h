#pragma once
// Debian's openvpn as a server on 127.0.0.1 for the end-to-end tests, with
// a throwaway certificate authority made by openssl and a user name and
// password checked by a script. The UDP and the TCP server of one site
// share the port number, as a connection's two blocks do.
#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace orvex {

inline constexpr const char* kSiteUser = "alice";
inline constexpr const char* kSitePassword = "s3cret.pw";

// Template lines for the OpenVPN client for Windows under wine: it crashes
// in network calls wine lacks (setting the MTU of a pushed address, reading
// the default route for pushed routes), and with no adapter under wine
// there is nothing to set anyway. The hand-shake under wine on a busy
// machine may take more than a second, and a refused TCP connection is
// noticed under wine only when the connect timeout (2 minutes) runs out:
// a longer hand-shake window keeps a slow UDP start from going that way.
inline constexpr const char* kWineClientLines =
    "pull-filter ignore \"ifconfig\"\n"
    "pull-filter ignore \"route\"\n"
    "pull-filter ignore \"redirect-gateway\"\n"
    "hand-window 10\n";

class LoopbackServer {
 public:
  // Starts openvpn with `config` in `folder`; its output is collected.
  LoopbackServer(const std::filesystem::path& folder, const std::string& config);
  // Stops it (SIGTERM), if it still runs, and waits for it.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits (at most kPatience) for an output line holding `phrase`.
  bool WaitForLine(std::string_view phrase);
  // Ends the server at once, as a crash would.
  void Kill();
  // Stops it without ending it: its ports stay bound and answer nothing,
  // as a server behind a network that went quiet.
  void Freeze();
  // Everything it printed, for failure messages.
  std::string Log() const;

 private:
  void Stop(int signal);
  void ReadOutput(int readFd);

  pid_t pid_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
};

class LoopbackSite {
 public:
  enum class Protocol { Udp, Tcp };
  // The server's certificate: valid for the next 30 days; one whose
  // validity ended years ago; one signed with SHA-1, which OpenSSL 3
  // refuses by default (its server needs "tls-cert-profile insecure").
  enum class Certificate { Valid, Expired, Sha1Signed };

  // Makes the certificates and the user check; picks a free port.
  explicit LoopbackSite(Certificate certificate = Certificate::Valid);
  // False, with the reason in `Problem`, when openssl failed.
  bool Ready() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }

  int Port() const { return port_; }
  // The certificate authority's certificate (PEM), for the client's <ca>.
  std::string CaCertificate() const;
  // The client's site template (OrvexGUI.tpl, CR LF): no device on the
  // client side, so the client needs neither root nor tun; a short
  // hand-shake window, so that a UDP server that does not answer gives way
  // to TCP within seconds; this site's certificate authority. `extraLines`
  // (LF ends) go in before the certificate.
  std::string ClientTemplate(std::string_view extraLines = {}) const;
  // Starts the server of `protocol`; it serves once it has printed
  // "Initialization Sequence Completed". `extraLines` (LF ends) end its
  // configuration.
  std::unique_ptr<LoopbackServer> StartServer(Protocol protocol, std::string_view extraLines = {});

 private:
  TempFolder folder_;
  int port_ = -1;
  std::string problem_;
};

}  // namespace orvex
