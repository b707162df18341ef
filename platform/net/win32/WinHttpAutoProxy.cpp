#include "platform/net/win32/WinHttpAutoProxy.h"

#include <winhttp.h>

#include <algorithm>
#include <climits>

#include "platform/CodePage.h"
#include "platform/win32/WideChars.h"

namespace platform::win32 {

namespace {

class WinHttpSession {
 public:
  WinHttpSession()
      : handle_(WinHttpOpen(L"", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)) {}
  ~WinHttpSession() {
    if (handle_) WinHttpCloseHandle(handle_);
  }
  WinHttpSession(const WinHttpSession&) = delete;
  WinHttpSession& operator=(const WinHttpSession&) = delete;
  HINTERNET Get() const { return handle_; }

 private:
  HINTERNET handle_;
};

}  // namespace

std::string TakeWinHttpString(LPWSTR text) {
  std::string ascii;
  if (!text) return ascii;
  for (const wchar_t* c = text; *c; ++c) ascii += *c < 0x80 ? static_cast<char>(*c) : '?';
  GlobalFree(text);
  return ascii;
}

std::optional<ProxySettings> WinHttpAutoProxy(const AutoProxyQuery& query) {
  const WinHttpSession session;
  if (!session.Get()) return std::nullopt;
  // The script's download, on every step, within the time the request
  // gives the lookup. A session whose waits cannot be bounded is not used.
  const int ms = static_cast<int>(std::clamp<long long>(query.timeout.count(), 1, INT_MAX));
  if (!WinHttpSetTimeouts(session.Get(), ms, ms, ms, ms)) return std::nullopt;

  WINHTTP_AUTOPROXY_OPTIONS options{};
  if (query.autoDetect) {
    options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
    options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
  }
  const std::u16string configUrl = Utf8ToWide(query.autoConfigUrl);
  if (!configUrl.empty()) {
    options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
    options.lpszAutoConfigUrl = AsWide(configUrl);
  }
  // A script server inside the company may ask for the user's logon.
  options.fAutoLogonIfChallenged = TRUE;

  const std::u16string url = Utf8ToWide(query.url);
  WINHTTP_PROXY_INFO info{};
  if (!WinHttpGetProxyForUrl(session.Get(), AsWide(url), &options, &info)) return std::nullopt;
  ProxySettings settings{TakeWinHttpString(info.lpszProxy), TakeWinHttpString(info.lpszProxyBypass)};
  // The script said DIRECT for this URL.
  if (info.dwAccessType == WINHTTP_ACCESS_TYPE_NO_PROXY) settings = {};
  return settings;
}

}  // namespace platform::win32
