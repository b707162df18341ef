#pragma once
// The connection log as one gzip member (RFC 1952), built in memory in one
// pass: a fixed ten-byte header, raw deflate data, CRC-32 and length.
#include <string>
#include <string_view>

namespace orvex {

// Compresses the narrow form of `logText` (up to its first NUL) into `out`.
// On failure `out` is empty and the result is false.
bool CompressLog(std::string& out, std::u16string_view logText);

}  // namespace orvex
