#pragma once
// A connection log of about `characters` characters, as OpenVPN writes it
// over a long session: time-stamped lines, CR LF line ends.
#include <cstddef>
#include <string>

namespace orvex {

inline std::u16string SessionLog(std::size_t characters) {
  std::u16string log;
  for (int i = 0; log.size() < characters; ++i)
    log +=
        u"Tue Dec 15 22:21:58 2026 " +
        std::u16string(i % 7 ? u"UDPv4 link remote: [AF_INET]10.0.0.1:1194" : u"Data Channel: cipher 'AES-256-GCM'") +
        u" #" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\r\n";
  return log;
}

}  // namespace orvex
