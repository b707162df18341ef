#pragma once
// One synchronous HTTP/1.0 POST over plain HTTP, step by step as the
// system's HTTP client takes it: open a session (the system's proxy
// settings), connect to the host (no traffic yet), open the request, add one
// header, send the request with its body, read the status code. Everything
// opened is closed before HttpPost returns, the request first and the
// session last. WinINet on Windows, libcurl on Linux.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Port 0 asks for the client's default HTTP port.
inline constexpr std::uint16_t kDefaultHttpPort = 0;

struct HttpPostRequest {
  std::u16string userAgent;
  std::u16string host;
  std::uint16_t port = kDefaultHttpPort;
  // The request target as it goes on the request line: already
  // percent-encoded, without blanks or '#'.
  std::u16string objectPath;
  // One header line without its CR LF; added only when the request has no
  // header of that name yet.
  std::u16string header;
  // Sent as it is, with its exact length (NUL bytes included).
  std::string_view body;
};

// The step at which a POST stopped.
enum class HttpStep {
  Connect,      // no connection object for the host
  OpenRequest,  // the request could not be made
  AddHeader,    // the header was refused
  // The host did not resolve, the connection was refused or broke, or no
  // status line and headers came back.
  Send,
  QueryStatus,  // the response had no readable status code
};

struct HttpPostResult {
  // Empty when the server answered; `status` is its status code then.
  std::optional<HttpStep> failedStep;
  std::uint32_t status = 0;
};

// The session that cannot be opened is the system's failure, not an answer
// of the server: it is thrown, with the system's text for it (UTF-8) as
// what(). Every later failure is reported in the result.
class HttpSessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[nodiscard]] HttpPostResult HttpPost(const HttpPostRequest& request);

}  // namespace platform
