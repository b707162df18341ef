#include "platform/net/HttpClient.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/CodePage.h"
#include "platform/net/HttpProxy.h"
#include "platform/net/HttpResponseHead.h"
#include "platform/net/SocksHandshake.h"
#include "platform/net/TcpStream.h"

namespace platform {

namespace {

constexpr std::uint16_t kHttpPort = 80;

// A host is one name or numeric address: a character that would start user
// information, a path, a query or a fragment, or one outside printable
// ASCII, makes it a name that does not resolve.
bool IsHostName(std::u16string_view host) {
  for (const char16_t c : host) {
    if (c <= u' ' || c >= 0x7F || std::u16string_view(u"/\\?#@%[]").find(c) != std::u16string_view::npos) {
      return false;
    }
  }
  return true;
}

// What may stand between "POST " and " HTTP/1.0": printable ASCII without
// blanks, starting at the root.
bool IsRequestTarget(std::u16string_view target) {
  if (!target.starts_with(u'/')) return false;
  for (const char16_t c : target) {
    if (c <= u' ' || c >= 0x7F) return false;
  }
  return true;
}

// A name, a colon and a value, on one line.
bool IsHeaderLine(std::u16string_view header) {
  const auto colon = header.find(u':');
  return colon != std::u16string_view::npos && colon != 0 && header.find_first_of(u"\r\n") == std::u16string_view::npos;
}

std::string Ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// The server as the Host header and the URL name it.
std::string Authority(const HttpPostRequest& request, std::uint16_t port) {
  std::string host = Ascii(request.host);
  // An IPv6 address is written in brackets.
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  if (port != kHttpPort) host += ":" + std::to_string(port);
  return host;
}

// Through an HTTP proxy the request names the whole URL; straight to the
// server, or through a tunnel, only its path.
std::string RequestHead(const HttpPostRequest& request, std::uint16_t port, bool viaProxy) {
  const std::string host = Authority(request, port);
  const std::string target = (viaProxy ? "http://" + host : std::string()) + Ascii(request.objectPath);
  return "POST " + target + " HTTP/1.0\r\n" +  //
         "Host: " + host + "\r\n" +            //
         "User-Agent: " + WideToNarrow(request.userAgent) + "\r\n" +
         "Content-Length: " + std::to_string(request.body.size()) + "\r\n" +  //
         WideToNarrow(request.header) + "\r\n\r\n";
}

// Reads until the response's final head is complete or refused: interim
// heads (100 Continue, 103 Early Hints) are read past, within the one
// limit on the head. A head that breaks off, however far it got, is no
// answer: the server may not have taken the request.
HttpPostResult ReadStatus(TcpStream& stream, const WaitLimits& limits) {
  HttpResponseHead head;
  std::array<char, 4096> buffer;
  for (;;) {
    const TcpResult received = stream.Receive(buffer.data(), buffer.size(), limits);
    if (received.outcome != TcpOutcome::Done) return {HttpStep::Send};
    switch (head.Add(std::string_view(buffer.data(), received.count))) {
      case HttpResponseHead::Verdict::NeedMore:
        continue;
      case HttpResponseHead::Verdict::Complete:
        return {std::nullopt, head.Status()};
      case HttpResponseHead::Verdict::NotHttp:
      case HttpResponseHead::Verdict::TooLarge:
        return {HttpStep::QueryStatus};
    }
  }
}

// Connects `stream` to the server along `route`.
bool Open(TcpStream& stream, const ProxyRoute& route, const std::string& host, std::uint16_t port,
          const WaitLimits& limits) {
  switch (route.protocol) {
    case ProxyProtocol::Direct:
      return stream.Connect(host, port, limits).outcome == TcpOutcome::Done;
    case ProxyProtocol::Http:
      return stream.Connect(route.host, route.port, limits).outcome == TcpOutcome::Done;
    case ProxyProtocol::Socks4a:
    case ProxyProtocol::Socks5: {
      const SocksVersion version = route.protocol == ProxyProtocol::Socks5 ? SocksVersion::V5 : SocksVersion::V4a;
      return stream.Connect(route.host, route.port, limits).outcome == TcpOutcome::Done &&
             SocksConnect(stream, version, host, port, limits).outcome == SocksOutcome::Done;
    }
    case ProxyProtocol::Unusable:
      break;
  }
  return false;
}

// Tries the routes in their order, all within `limits`. A route this
// client cannot speak ends the tries: the request never goes around a
// proxy it was given, only to the next way the settings name.
std::optional<ProxyRoute> OpenFirst(TcpStream& stream, const std::vector<ProxyRoute>& routes, const std::string& host,
                                    std::uint16_t port, const WaitLimits& limits) {
  for (const ProxyRoute& route : routes) {
    if (route.protocol == ProxyProtocol::Unusable || limits.cancel.Cancelled()) break;
    if (Open(stream, route, host, port, limits)) return route;
  }
  return std::nullopt;
}

}  // namespace

HttpPostResult HttpPost(const HttpPostRequest& request) {
  std::string whyNot;
  if (!TcpStream::NetworkingAvailable(whyNot)) throw HttpSessionError(whyNot);
  if (request.host.empty()) return {HttpStep::Connect};
  if (!IsRequestTarget(request.objectPath)) return {HttpStep::OpenRequest};
  if (!IsHeaderLine(request.header)) return {HttpStep::AddHeader};
  if (!IsHostName(request.host)) return {HttpStep::Send};

  // A POST nobody can cancel still ends by its time-outs.
  std::unique_ptr<CancelSignal> ownSignal;
  if (!request.cancel) ownSignal = std::make_unique<CancelSignal>();
  const CancelSignal& cancel = request.cancel ? *request.cancel : *ownSignal;

  const HttpTimeouts& timeouts = request.timeouts;
  const std::uint16_t port = request.port == kDefaultHttpPort ? kHttpPort : request.port;
  const std::string url = "http://" + Authority(request, port) + Ascii(request.objectPath);
  const WaitLimits lookingUp{SteadyClock::now() + timeouts.proxyLookup, timeouts.proxyLookup, cancel};
  const std::vector<ProxyRoute> routes = ProxyRoutes(request.proxySettings(url, lookingUp), Ascii(request.host));

  const auto deadline = SteadyClock::now() + timeouts.overall;
  TcpStream stream;
  const auto connectBy = std::min(deadline, SteadyClock::now() + timeouts.connect);
  const std::optional<ProxyRoute> route =
      OpenFirst(stream, routes, Ascii(request.host), port, {connectBy, timeouts.connect, cancel});
  if (!route) return {HttpStep::Send};
  // A request that did not go out whole is never taken as stored, whatever
  // the server may have answered to its first part.
  const WaitLimits sending{deadline, timeouts.send, cancel};
  if (stream.SendAll(RequestHead(request, port, route->protocol == ProxyProtocol::Http), sending).outcome !=
          TcpOutcome::Done ||
      stream.SendAll(request.body, sending).outcome != TcpOutcome::Done) {
    return {HttpStep::Send};
  }
  return ReadStatus(stream, {deadline, timeouts.receive, cancel});
}

}  // namespace platform
