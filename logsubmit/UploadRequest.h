#pragma once
// The log upload's request: a multipart form with one file field, "log",
// holding the gzip member as "log.gz". The boundary is fixed, so every
// upload looks the same apart from the member.
#include <string>
#include <string_view>

namespace orvex {

inline constexpr std::string_view kUploadBoundary = "-------------------ba323bdb35f09a8c8b03ab727ad6f4be";

// What the body adds around the gzip member.
inline constexpr std::size_t kUploadBodyOverhead = 254;

// The Content-type header line, without CR LF.
std::u16string UploadHeader();

// The whole body: delimiter, the part's headers, the member's bytes as they
// are, and the closing delimiter.
std::string UploadBody(std::string_view gzipMember);

}  // namespace orvex
