#pragma once
// The connection failures a support desk meets most, each made for real on
// 127.0.0.1: a throwaway site (LoopbackSite) or a port that plays a broken
// server, the site template and the connection a user would have, and how
// the attempt ends. tools/failure_logs turns each into the log the program
// submits.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "platform/posix/UniqueFd.h"
#include "tests/connection/openvpn/LoopbackServer.h"

namespace orvex {

struct FailureCase {
  // What answers on the site's port.
  enum class Peer {
    Nothing,     // no process: UDP gets "port unreachable", TCP a refusal
    Server,      // the site's OpenVPN server
    SilentUdp,   // a UDP socket that reads nothing, as a blocked network or a foreign tls-crypt key
    ClosingTcp,  // a TCP port that takes the connection and closes it at once
  };
  // How the attempt ends.
  enum class Ending {
    ByItself,         // OpenVPN gives up (connect-retry-max 1) or refuses to start
    UserGivesUp,      // the user clicks Disconnect once OpenVPN starts over
    UserDisconnects,  // connected; the user clicks Disconnect
    ServerFreezes,    // connected; the server stops answering; the user clicks Disconnect once OpenVPN starts over
  };

  const char* name;
  Peer peer;
  LoopbackSite::Protocol protocol;
  LoopbackSite::Certificate certificate = LoopbackSite::Certificate::Valid;
  const char* serverLines = "";    // appended to the server's configuration
  const char* templateLines = "";  // in the site template, before its certificate
  const char* host = "127.0.0.1";
  const char* password = kSitePassword;
  Ending ending = Ending::ByItself;
  // False where the client for Windows under wine cannot show the failure
  // as Windows would (see kFailureCases).
  bool underWine = true;
};

std::span<const FailureCase> FailureCases();

// The peer of one case on a site of its own, running while this lives.
class FailureSite {
 public:
  explicit FailureSite(const FailureCase& failure);
  ~FailureSite();
  FailureSite(const FailureSite&) = delete;
  FailureSite& operator=(const FailureSite&) = delete;

  // Empty when the peer serves, else why not.
  const std::string& Problem() const { return problem_; }
  // What the user types as the server: host and port.
  std::string ServerText() const;
  // The protocol value of the connection file ("UDP", "TCP").
  std::u16string ProfileProtocol() const;
  // The site template with the case's lines and `clientLines` (LF ends).
  std::string Template(std::string_view clientLines) const;
  // Stops the server answering (LoopbackServer::Freeze).
  void FreezeServer();

 private:
  void Accept();

  const FailureCase& failure_;
  LoopbackSite site_;
  std::unique_ptr<LoopbackServer> server_;
  platform::posix::UniqueFd socket_;
  std::thread closer_;
  std::string problem_;
};

}  // namespace orvex
