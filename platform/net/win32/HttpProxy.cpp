#include "platform/net/HttpProxy.h"

#include <windows.h>
#include <winhttp.h>

namespace platform {

namespace {

// The setting's strings belong to the caller, who frees them with
// GlobalFree.
std::string TakeAscii(LPWSTR text) {
  std::string ascii;
  if (!text) return ascii;
  for (const wchar_t* c = text; *c; ++c) ascii += *c < 0x80 ? static_cast<char>(*c) : '?';
  GlobalFree(text);
  return ascii;
}

}  // namespace

// The user's Internet Options: "Use a proxy server" with its exceptions.
ProxySettings SystemProxySettings() {
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
  if (!WinHttpGetIEProxyConfigForCurrentUser(&config)) return {};
  TakeAscii(config.lpszAutoConfigUrl);
  return {TakeAscii(config.lpszProxy), TakeAscii(config.lpszProxyBypass)};
}

}  // namespace platform
