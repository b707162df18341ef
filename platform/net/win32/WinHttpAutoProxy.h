#pragma once
// Windows' own automatic proxy configuration for one URL, through WinHTTP:
// discovery of a configuration script (WPAD over DHCP and DNS) and the
// script's evaluation are the system's, in its own process or service.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/net/ProxyChoice.h"

namespace platform::win32 {

// None when no script was found, it could not be downloaded within the
// query's time-out, or it failed.
std::optional<ProxySettings> WinHttpAutoProxy(const AutoProxyQuery& query);

// A string that WinHTTP handed over, as ASCII ('?' for anything else); the
// string is freed with GlobalFree as WinHTTP asks.
std::string TakeWinHttpString(LPWSTR text);

}  // namespace platform::win32
