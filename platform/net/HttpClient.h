#pragma once
// One HTTP/1.0 POST over plain HTTP, in the steps the log upload names its
// failures by: check the host (connect), the request target (open the
// request) and the one extra header (add it), send the request with its
// body (through the system's proxy, if one is set for the host: HTTP,
// SOCKS 4a or SOCKS 5), read the status code. Nothing is followed: a
// redirect is an answer like any other. The same code speaks HTTP on both
// builds, over a TCP stream whose every wait is bounded
// (platform/TcpStream.h), so a server or proxy that is silent, slow or
// endless costs at most the time given here.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/CancelSignal.h"
#include "platform/net/HttpProxy.h"

namespace platform {

// Port 0 asks for the default HTTP port, 80.
inline constexpr std::uint16_t kDefaultHttpPort = 0;

// How long a POST may take. The defaults let a 10 MB log, sent without any
// compression gain, through a 1 Mbit/s uplink (about 85 s) with room to
// spare, and end every other exchange within three minutes.
struct HttpTimeouts {
  // Before the connection: how long the system may look for its proxy
  // when it is set to detect one or to use a setup script; the static
  // settings apply after it.
  std::chrono::milliseconds proxyLookup{10'000};
  // From the start of the name's resolution until the connection stands:
  // the resolver and every try at the host's addresses share it.
  std::chrono::milliseconds connect{20'000};
  // The longest time the request may go without a byte leaving.
  std::chrono::milliseconds send{60'000};
  // The longest time the response may go without a byte coming.
  std::chrono::milliseconds receive{60'000};
  // From the start of the connection (through the proxy's tunnel, if
  // any) to the end of the response's head.
  std::chrono::milliseconds overall{180'000};
};

struct HttpPostRequest {
  std::u16string userAgent;
  std::u16string host;
  std::uint16_t port = kDefaultHttpPort;
  // The request target as it goes on the request line: already
  // percent-encoded, without blanks or '#'.
  std::u16string objectPath;
  // One header line without its CR LF.
  std::u16string header;
  // Sent as it is, with its exact length (NUL bytes included).
  std::string_view body;
  HttpTimeouts timeouts;
  // Raised by another thread to end the POST at once (a failed Send);
  // none: it runs to its end or its time-outs.
  const CancelSignal* cancel = nullptr;
  // The proxy settings for the request's URL; tests put their own in.
  std::function<ProxySettings(std::string_view url, const WaitLimits& limits)> proxySettings = &SystemProxySettings;
};

// The step at which a POST stopped.
enum class HttpStep {
  Connect,      // no host to connect to
  OpenRequest,  // the request target cannot go on a request line
  AddHeader,    // the header is no single header line
  // The host did not resolve, the connection was refused, broke, ran out
  // of time or was cancelled, or no whole response head came back; or the
  // proxy refused the tunnel, or is one this client cannot speak.
  Send,
  // What came back is no HTTP/1.x status line with a three-digit code, or
  // its head, with the interim heads before it, did not end within 64 KiB.
  QueryStatus,
};

struct HttpPostResult {
  // Empty when the server answered; `status` is its status code then.
  std::optional<HttpStep> failedStep;
  std::uint32_t status = 0;
};

// The system's networking that cannot be started at all is not an answer
// of the server: it is thrown, with the system's text for it (UTF-8) as
// what(). Every other failure is reported in the result.
class HttpSessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[nodiscard]] HttpPostResult HttpPost(const HttpPostRequest& request);

}  // namespace platform
