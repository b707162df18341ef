/*
 * Sends one HTTP POST through WinINet and returns the status code, leaving the response body
 * unread. The session, connection and request handles are opened in that order, each from the one
 * before, and are closed in reverse on every way out. A session that cannot be opened throws
 * HttpSessionError with a readable text; a later step that fails is named in the result instead.
 */
#include "platform/HttpClient.h"

#include <windows.h>
#include <wininet.h>

#include <memory>
#include <string>

#include "platform/win32/WideChars.h"

namespace platform {

namespace {

struct InternetHandleCloser {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
// Closing a session closes what was opened under it; each handle is closed
// by its own owner all the same, the newest first.
using InternetHandle = std::unique_ptr<void, InternetHandleCloser>;

// The status code is read as text, at most 40 characters.
constexpr DWORD kStatusChars = 40;

// WinINet's own codes have their texts in its module, not the system's.
std::string FailureText(DWORD code) {
  // With ALLOCATE_BUFFER the system allocates the text and stores its address here, hence the cast
  // below. It stays null if no message is found, which LocalFree accepts.
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                          FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      GetModuleHandleW(L"wininet.dll"), code, 0, reinterpret_cast<wchar_t*>(&text), 0,
                                      nullptr);
  // Stays the answer when the system has no message for the code.
  std::string utf8 = "InternetOpen: error " + std::to_string(code);
  if (length != 0) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    utf8.assign(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), bytes, nullptr, nullptr);
  }
  LocalFree(text);
  return utf8;
}

// Reads the leading digits and stops at the first other character: "404" builds up as 4, 40, 404.
// Text that does not start with a digit gives false and leaves the status unchanged.
bool ParseStatus(const wchar_t* text, std::uint32_t& status) {
  if (*text < L'0' || *text > L'9') return false;
  status = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) status = status * 10 + static_cast<std::uint32_t>(*text - L'0');
  return true;
}

}  // namespace

HttpPostResult HttpPost(const HttpPostRequest& request) {
  const InternetHandle session(
      InternetOpenW(win32::AsWide(request.userAgent), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) throw HttpSessionError(FailureText(GetLastError()));

  // The request's own default value is exchanged for WinINet's; other ports pass through as they
  // are.
  const INTERNET_PORT port = request.port == kDefaultHttpPort ? INTERNET_DEFAULT_HTTP_PORT : request.port;
  const InternetHandle connection(InternetConnectW(session.get(), win32::AsWide(request.host), port, nullptr, nullptr,
                                                   INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return {HttpStep::Connect};

  const InternetHandle file(HttpOpenRequestW(connection.get(), L"POST", win32::AsWide(request.objectPath),
                                             L"HTTP/1.0", nullptr, nullptr, INTERNET_FLAG_KEEP_CONNECTION, 0));
  if (!file) return {HttpStep::OpenRequest};

  // ADD_IF_NEW makes the call fail when the request already has such a header, and the post then
  // ends unsent.
  if (!HttpAddRequestHeadersW(file.get(), win32::AsWide(request.header), static_cast<DWORD>(request.header.size()),
                              HTTP_ADDREQ_FLAG_ADD_IF_NEW)) {
    return {HttpStep::AddHeader};
  }
  // The call takes the body through a non-const pointer, hence the cast; its length is in bytes.
  if (!HttpSendRequestW(file.get(), nullptr, 0, const_cast<char*>(request.body.data()),
                        static_cast<DWORD>(request.body.size()))) {
    return {HttpStep::Send};
  }

  // The size passed is in bytes, 80 for 40 characters. The extra zeroed element keeps the text
  // terminated for ParseStatus.
  wchar_t text[kStatusChars + 1] = {};
  DWORD size = kStatusChars * sizeof(wchar_t);
  std::uint32_t status = 0;
  if (!HttpQueryInfoW(file.get(), HTTP_QUERY_STATUS_CODE, text, &size, nullptr) || !ParseStatus(text, status)) {
    return {HttpStep::QueryStatus};
  }
  // A status that parses, a 404 as much as a 200, comes back with no failed step; judging it is
  // left to the caller.
  return {std::nullopt, status};
}

}  // namespace platform
