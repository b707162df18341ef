#pragma once
#include <string>

namespace orvex {

// Decodes one gzip member with zlib's own gzip reader, which checks the
// header, the CRC-32 and the length. Fails the test unless the member is
// complete and nothing follows it.
std::string Gunzip(const std::string& member);

}  // namespace orvex
