#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/posix/Utf8.h"

namespace platform {

namespace {

constexpr long kHttpPort = 80;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// The response body is never looked at.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// libcurl's global set-up is not thread-safe; do it once before any handle.
Easy OpenSession() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK) throw HttpSessionError(curl_easy_strerror(initialised));
  Easy easy(curl_easy_init());
  // libcurl makes a handle unless memory runs out.
  if (!easy) throw HttpSessionError(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
  return easy;
}

// A host name is the whole authority of the URL: a character that would
// start user information, a port, a path, a query or a fragment there
// makes it a name that does not resolve, as it is for the system's
// resolver.
bool IsHostName(const std::u16string& host) {
  for (const char16_t c : host) {
    if (c <= u' ' || c == 0x7F || std::u16string_view(u"/\\?#@%[]").find(c) != std::u16string_view::npos) return false;
  }
  return true;
}

std::string Url(const std::u16string& host, std::uint16_t port, const std::u16string& objectPath) {
  const std::string name = posix::WideToUtf8(host);
  // An IPv6 address is written in brackets in a URL.
  const std::string authority = name.find(':') != std::string::npos ? "[" + name + "]" : name;
  return "http://" + authority + ":" + std::to_string(port == kDefaultHttpPort ? kHttpPort : port) +
         posix::WideToUtf8(objectPath);
}

// Options for which libcurl reports nothing but out of memory or an
// unknown option: any failure means the request could not be made.
bool Configure(CURL* easy, const HttpPostRequest& request, const std::string& url, const std::string& userAgent) {
  bool ok = true;
  const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http");
  // The target goes out as given: no removal of "/../" or "/./".
  set(CURLOPT_PATH_AS_IS, 1L);
  set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  set(CURLOPT_USERAGENT, userAgent.c_str());
  set(CURLOPT_POST, 1L);
  set(CURLOPT_POSTFIELDS, request.body.data());
  set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  set(CURLOPT_WRITEFUNCTION, &DiscardBody);
  set(CURLOPT_NOSIGNAL, 1L);
  return ok;
}

// The request's own header and the defaults libcurl would add beyond what
// the request needs: no "Accept: */*", no "Expect: 100-continue" (which
// an HTTP/1.0 server does not answer).
HeaderList Headers(const std::string& header) {
  curl_slist* list = nullptr;
  for (const char* line : {header.c_str(), "Accept:", "Expect:"}) {
    curl_slist* longer = curl_slist_append(list, line);
    if (!longer) {
      curl_slist_free_all(list);
      return nullptr;
    }
    list = longer;
  }
  return HeaderList(list);
}

// A header line is a name, a colon and a value. The request has no header
// of its own yet, so the line is always new; one of libcurl's defaults of
// the same name (Content-Type of a POST) gives way to it.
bool IsHeaderLine(const std::string& header) {
  const auto colon = header.find(':');
  return colon != std::string::npos && colon != 0 && header.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

HttpPostResult HttpPost(const HttpPostRequest& request) {
  const Easy easy = OpenSession();
  // Connecting makes no traffic: libcurl resolves and connects when the
  // request is sent, so this step is the URL of the host.
  const std::string url = Url(request.host, request.port, request.objectPath);
  if (request.host.empty()) return {HttpStep::Connect};
  if (!IsHostName(request.host)) return {HttpStep::Send};
  if (!Configure(easy.get(), request, url, posix::WideToUtf8(request.userAgent))) return {HttpStep::OpenRequest};

  const std::string header = posix::WideToUtf8(request.header);
  if (!IsHeaderLine(header)) return {HttpStep::AddHeader};
  const HeaderList headers = Headers(header);
  if (!headers || curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get()) != CURLE_OK) {
    return {HttpStep::AddHeader};
  }

  const CURLcode sent = curl_easy_perform(easy.get());
  long status = 0;
  const bool answered = curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status != 0;
  // A status line that came back counts as sent, even when the connection
  // broke while the server's body was read: that body is not used.
  if (sent != CURLE_OK && !answered) return {HttpStep::Send};
  if (!answered) return {HttpStep::QueryStatus};
  return {std::nullopt, static_cast<std::uint32_t>(status)};
}

}  // namespace platform
