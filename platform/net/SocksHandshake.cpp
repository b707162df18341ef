#include "platform/net/SocksHandshake.h"

#include <array>

namespace platform {

namespace {

constexpr char kSocks5 = 5;
constexpr char kConnect = 1;
constexpr char kNoAuthentication = 0;
constexpr char kDomainName = 3;
constexpr char kIpv4 = 1;
constexpr char kIpv6 = 4;
constexpr char kSucceeded = 0;

constexpr char kSocks4 = 4;
constexpr char kSocks4ReplyVersion = 0;
constexpr unsigned char kSocks4Granted = 90;
constexpr unsigned char kSocks4Rejected = 91;
constexpr unsigned char kSocks4IdentMismatch = 93;

// The longest name a SOCKS 5 request can carry (its length is one byte).
constexpr std::size_t kMaxName = 255;

std::string PortBytes(std::uint16_t port) { return {static_cast<char>(port >> 8), static_cast<char>(port & 0xFF)}; }

SocksResult StreamFailure(const TcpResult& result) {
  // The proxy hanging up in the middle of a reply is a broken stream too.
  return {SocksOutcome::Stream, result.outcome == TcpOutcome::Done ? TcpOutcome::Closed : result.outcome};
}

// Reads exactly `size` bytes: a reply is never taken from a part of it,
// and nothing beyond it (the server's first bytes) is taken with it.
TcpResult ReceiveExactly(TcpStream& stream, char* buffer, std::size_t size, const WaitLimits& limits) {
  std::size_t got = 0;
  while (got < size) {
    const TcpResult received = stream.Receive(buffer + got, size - got, limits);
    if (received.outcome != TcpOutcome::Done) return received;
    got += received.count;
  }
  return {TcpOutcome::Done, got};
}

SocksResult Socks5(TcpStream& stream, const std::string& host, std::uint16_t port, const WaitLimits& limits) {
  const std::string greeting{kSocks5, 1, kNoAuthentication};
  if (const TcpResult sent = stream.SendAll(greeting, limits); sent.outcome != TcpOutcome::Done) {
    return StreamFailure(sent);
  }
  std::array<char, 2> choice;
  if (const TcpResult got = ReceiveExactly(stream, choice.data(), choice.size(), limits);
      got.outcome != TcpOutcome::Done) {
    return StreamFailure(got);
  }
  if (choice[0] != kSocks5) return {SocksOutcome::BadReply};
  // 0xFF: none of the offered methods; anything else was not offered.
  if (choice[1] != kNoAuthentication) return {SocksOutcome::Refused};

  const std::string request =
      std::string{kSocks5, kConnect, 0, kDomainName, static_cast<char>(host.size())} + host + PortBytes(port);
  if (const TcpResult sent = stream.SendAll(request, limits); sent.outcome != TcpOutcome::Done) {
    return StreamFailure(sent);
  }
  // Version, reply, reserved, address type, and the first byte of the
  // bound address (all of an IPv4 one's length aside).
  std::array<char, 4> head;
  if (const TcpResult got = ReceiveExactly(stream, head.data(), head.size(), limits); got.outcome != TcpOutcome::Done) {
    return StreamFailure(got);
  }
  if (head[0] != kSocks5 || head[2] != 0) return {SocksOutcome::BadReply};
  if (head[1] != kSucceeded) return {SocksOutcome::Refused};
  std::size_t addressLength = 0;
  std::array<char, kMaxName + 2> rest;
  switch (head[3]) {
    case kIpv4:
      addressLength = 4;
      break;
    case kIpv6:
      addressLength = 16;
      break;
    case kDomainName: {
      if (const TcpResult got = ReceiveExactly(stream, rest.data(), 1, limits); got.outcome != TcpOutcome::Done) {
        return StreamFailure(got);
      }
      addressLength = static_cast<unsigned char>(rest[0]);
      break;
    }
    default:
      return {SocksOutcome::BadReply};
  }
  // The bound address and port tell nothing this client needs.
  if (const TcpResult got = ReceiveExactly(stream, rest.data(), addressLength + 2, limits);
      got.outcome != TcpOutcome::Done) {
    return StreamFailure(got);
  }
  return {};
}

SocksResult Socks4a(TcpStream& stream, const std::string& host, std::uint16_t port, const WaitLimits& limits) {
  // The address 0.0.0.1 says that the name follows the (empty) user id.
  const std::string request =
      std::string{kSocks4, kConnect} + PortBytes(port) + std::string{0, 0, 0, 1, 0} + host + std::string(1, '\0');
  if (const TcpResult sent = stream.SendAll(request, limits); sent.outcome != TcpOutcome::Done) {
    return StreamFailure(sent);
  }
  std::array<char, 8> reply;
  if (const TcpResult got = ReceiveExactly(stream, reply.data(), reply.size(), limits);
      got.outcome != TcpOutcome::Done) {
    return StreamFailure(got);
  }
  if (reply[0] != kSocks4ReplyVersion) return {SocksOutcome::BadReply};
  const auto code = static_cast<unsigned char>(reply[1]);
  if (code == kSocks4Granted) return {};
  // Rejected, or the proxy's identd would not vouch for the user.
  if (code >= kSocks4Rejected && code <= kSocks4IdentMismatch) return {SocksOutcome::Refused};
  return {SocksOutcome::BadReply};
}

}  // namespace

SocksResult SocksConnect(TcpStream& stream, SocksVersion version, const std::string& host, std::uint16_t port,
                         const WaitLimits& limits) {
  if (host.empty() || host.size() > kMaxName || host.find('\0') != std::string::npos) return {SocksOutcome::BadHost};
  return version == SocksVersion::V5 ? Socks5(stream, host, port, limits) : Socks4a(stream, host, port, limits);
}

}  // namespace platform
