#include "tests/connection/openvpn/FailureSite.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "tests/connection/openvpn/Processes.h"

namespace orvex {

namespace {

using Peer = FailureCase::Peer;
using Ending = FailureCase::Ending;
using Protocol = LoopbackSite::Protocol;

// Every case ends within seconds: one round over the connection's blocks,
// one name lookup. Options that belong to a connection block
// (server-poll-timeout, connect-timeout) cannot shorten anything here: in
// a template they come after the program's blocks, and OpenVPN ignores
// them there.
constexpr const char* kGiveUpLines = "connect-retry-max 1\nresolv-retry 0\n";
// The site template's hand-shake window of 1 s makes a port that answers
// nothing quick to tell; a hand-shake with a real server on a busy machine
// may take longer, and must not read as a server that never answered.
constexpr const char* kServerHandshakeLines = "hand-window 10\n";

constexpr std::array kCases = {
    FailureCase{.name = "WrongPassword", .peer = Peer::Server, .protocol = Protocol::Udp, .password = "wrong-password"},
    FailureCase{.name = "UdpNoServer", .peer = Peer::Nothing, .protocol = Protocol::Udp},
    // Under wine a closed UDP port already goes unanswered (UdpNoServer):
    // wine does not report the port-unreachable answer.
    FailureCase{.name = "UdpUnanswered", .peer = Peer::SilentUdp, .protocol = Protocol::Udp, .underWine = false},
    // Under wine a refused TCP connection shows only when the connect
    // timeout of 2 minutes has run out, and the template cannot shorten it.
    // The TCP block waits 12 s before it tries again: the user gives up.
    FailureCase{.name = "TcpNoServer",
                .peer = Peer::Nothing,
                .protocol = Protocol::Tcp,
                .ending = Ending::UserGivesUp,
                .underWine = false},
    FailureCase{.name = "TcpClosedByServer",
                .peer = Peer::ClosingTcp,
                .protocol = Protocol::Tcp,
                .ending = Ending::UserGivesUp},
    FailureCase{.name = "NameNotResolved", .peer = Peer::Nothing, .protocol = Protocol::Udp, .host = "nosuch.invalid"},
    FailureCase{.name = "ServerCertificateExpired",
                .peer = Peer::Server,
                .protocol = Protocol::Udp,
                .certificate = LoopbackSite::Certificate::Expired},
    FailureCase{.name = "ServerCertificateSha1Signed",
                .peer = Peer::Server,
                .protocol = Protocol::Udp,
                .certificate = LoopbackSite::Certificate::Sha1Signed,
                .serverLines = "tls-cert-profile insecure\n"},
    FailureCase{.name = "NoSharedCipher",
                .peer = Peer::Server,
                .protocol = Protocol::Udp,
                .serverLines = "data-ciphers CHACHA20-POLY1305\n",
                .templateLines = "data-ciphers AES-128-GCM\n"},
    // An option of a later OpenVPN (2.7) in a template for 2.6 clients.
    FailureCase{.name = "UnknownTemplateOption",
                .peer = Peer::Nothing,
                .protocol = Protocol::Udp,
                .templateLines = "dns-updown force\n"},
    FailureCase{.name = "ConnectedThenDisconnected",
                .peer = Peer::Server,
                .protocol = Protocol::Udp,
                .ending = Ending::UserDisconnects},
    FailureCase{.name = "ServerSilentWhileConnected",
                .peer = Peer::Server,
                .protocol = Protocol::Udp,
                .ending = Ending::ServerFreezes},
};

}  // namespace

std::span<const FailureCase> FailureCases() { return kCases; }

FailureSite::FailureSite(const FailureCase& failure) : failure_(failure), site_(failure.certificate) {
  if (!site_.Ready()) {
    problem_ = site_.Problem();
    return;
  }
  switch (failure_.peer) {
    case Peer::Nothing:
      break;
    case Peer::Server:
      server_ = site_.StartServer(failure_.protocol, failure_.serverLines);
      if (!server_->Started() || !server_->WaitForLine("Initialization Sequence Completed"))
        problem_ = "the server did not start:\n" + server_->Log();
      break;
    case Peer::SilentUdp:
      socket_ = BoundLoopbackSocket(SOCK_DGRAM, site_.Port());
      if (!socket_) problem_ = "UDP port " + std::to_string(site_.Port()) + " is taken";
      break;
    case Peer::ClosingTcp:
      socket_ = BoundLoopbackSocket(SOCK_STREAM, site_.Port());
      if (!socket_ || listen(socket_.Get(), 8) != 0) {
        problem_ = "cannot listen on TCP port " + std::to_string(site_.Port());
        break;
      }
      closer_ = std::thread(&FailureSite::Accept, this);
      break;
  }
}

FailureSite::~FailureSite() {
  // Wakes the thread in accept().
  if (closer_.joinable()) {
    shutdown(socket_.Get(), SHUT_RDWR);
    closer_.join();
  }
}

// Reads the client's first packet before it closes, so that the client
// always reads the end of the stream ("Connection reset, restarting [0]"):
// closed with unread data, the connection would end with a reset instead,
// and the client's words for it would depend on the moment.
void FailureSite::Accept() {
  for (int connection; (connection = accept(socket_.Get(), nullptr, nullptr)) >= 0;) {
    char first[256];
    // A client gone before it sent anything leaves nothing to read.
    recv(connection, first, sizeof first, 0);
    close(connection);
  }
}

std::string FailureSite::ServerText() const { return std::string(failure_.host) + ":" + std::to_string(site_.Port()); }

std::u16string FailureSite::ProfileProtocol() const { return failure_.protocol == Protocol::Udp ? u"UDP" : u"TCP"; }

std::string FailureSite::Template(std::string_view clientLines) const {
  const std::string handshake = failure_.peer == Peer::Server ? kServerHandshakeLines : "";
  return site_.ClientTemplate(std::string(clientLines) + handshake + kGiveUpLines + failure_.templateLines);
}

void FailureSite::FreezeServer() {
  if (server_) server_->Freeze();
}

}  // namespace orvex
