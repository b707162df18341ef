#pragma once
// Opens a tunnel through a SOCKS proxy over a stream already connected to
// it: SOCKS 5 (RFC 1928) offering only "no authentication", or SOCKS 4a.
// Both name the server by its host name, so the proxy resolves it (a name
// the client could not resolve, such as one of the proxy's own network,
// still works). Every reply is awaited within the caller's limits. Once it
// succeeds, the stream carries the bytes to and from the server.
#include <cstdint>
#include <string>

#include "platform/net/TcpStream.h"

namespace platform {

enum class SocksVersion { V4a, V5 };

enum class SocksOutcome {
  Done,
  // The proxy answered in its protocol and would not connect: it wants
  // authentication, forbids the server, or cannot reach it.
  Refused,
  BadReply,  // what came back is no reply of that protocol
  // The host name cannot go in a request (empty, too long, a NUL byte).
  BadHost,
  Stream,  // the stream ended, broke, ran out of time or was cancelled
};

struct SocksResult {
  SocksOutcome outcome = SocksOutcome::Done;
  // For Stream: what the stream reported.
  TcpOutcome stream = TcpOutcome::Done;
};

[[nodiscard]] SocksResult SocksConnect(TcpStream& stream, SocksVersion version, const std::string& host,
                                       std::uint16_t port, const WaitLimits& limits);

}  // namespace platform
