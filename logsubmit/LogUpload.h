#pragma once
// The log upload: the connection log, compressed to one gzip member, sent
// to the log server in one HTTP POST. The server's answer counts by its
// status code alone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"
#include "text/StringIds.h"

namespace orvex {

// 0 when the server answered 200, else the id of the message that says
// what failed (330 to 336). Sends to the host's port 80, plain HTTP, with
// `objectPath` (already percent-encoded) as the request target. Networking
// that the system cannot start at all is thrown as
// platform::HttpSessionError. Synchronous: returns once the server's
// status came, or the client gave up within the default time-outs of
// platform::HttpTimeouts.
[[nodiscard]] StringId UploadLog(std::u16string_view host, std::u16string_view objectPath, std::u16string_view logText);

// What an upload uses; tests put their own in.
struct UploadServices {
  bool (*compress)(std::string& out, std::u16string_view logText);
  std::uint16_t port;
  platform::HttpPostResult (*post)(const platform::HttpPostRequest& request) = &platform::HttpPost;
  platform::HttpTimeouts timeouts = {};
  // Raised to end the upload early (it then fails as a send).
  const platform::CancelSignal* cancel = nullptr;
  // The system's proxy for the upload's URL.
  std::function<platform::ProxySettings(std::string_view url, const platform::WaitLimits& limits)> proxySettings =
      &platform::SystemProxySettings;
};

[[nodiscard]] StringId UploadLog(const UploadServices& services, std::u16string_view host,
                                 std::u16string_view objectPath, std::u16string_view logText);

}  // namespace orvex
