#include "platform/net/HttpProxy.h"

#include <windows.h>
#include <winhttp.h>

#include "platform/net/ProxyChoice.h"
#include "platform/net/win32/WinHttpAutoProxy.h"

namespace platform {

// The user's Internet Options: automatic detection and the setup script
// through WinHTTP's own resolution, then "Use a proxy server" with its
// exceptions.
ProxySettings SystemProxySettings(std::string_view url, const WaitLimits& limits) {
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG ie{};
  if (!WinHttpGetIEProxyConfigForCurrentUser(&ie)) return {};
  SystemProxyConfig config;
  config.autoDetect = ie.fAutoDetect != FALSE;
  config.autoConfigUrl = win32::TakeWinHttpString(ie.lpszAutoConfigUrl);
  config.manual.proxies = win32::TakeWinHttpString(ie.lpszProxy);
  config.manual.bypass = win32::TakeWinHttpString(ie.lpszProxyBypass);
  return ChooseProxySettings(config, url, limits, &win32::WinHttpAutoProxy);
}

}  // namespace platform
