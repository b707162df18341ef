#include "logsubmit/UploadRequest.h"

namespace orvex {

namespace {

// The leading CR LF ends the delimiter line; the empty line at the end separates the headers from
// the member's bytes.
constexpr std::string_view kPartHeaders =
    "\r\ncontent-disposition: form-data; name=\"log\"; filename=\"log.gz\"\r\n"
    "content-type: application/octet-stream\r\n"
    "content-transfer-encoding: binary\r\n\r\n";

}  // namespace

std::u16string UploadHeader() {
  // Spelled as the log servers expect it: "Content-type", and a comma
  // before the boundary.
  std::u16string header = u"Content-type: multipart/form-data, boundary=";
  header.append(kUploadBoundary.begin(), kUploadBoundary.end());
  return header;
}

std::string UploadBody(std::string_view gzipMember) {
  std::string body;
  body.reserve(gzipMember.size() + kUploadBodyOverhead);
  body.append("--").append(kUploadBoundary).append(kPartHeaders);
  body.append(gzipMember);
  body.append("\r\n--").append(kUploadBoundary).append("--\r\n");
  return body;
}

}  // namespace orvex
