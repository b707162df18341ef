#include "platform/net/HttpResponseHead.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kVersionPrefix = "HTTP/1.";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "HTTP/1.x ddd", then nothing or a blank and the reason phrase; the line
// end (LF, with or without CR before it) is not part of `line`.
bool ParseStatusLine(std::string_view line, std::uint32_t& status) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  constexpr std::size_t kCodeAt = kVersionPrefix.size() + 2;
  if (line.size() < kCodeAt + 3 || !line.starts_with(kVersionPrefix) || !IsDigit(line[kVersionPrefix.size()]) ||
      line[kVersionPrefix.size() + 1] != ' ') {
    return false;
  }
  const std::string_view code = line.substr(kCodeAt, 3);
  if (!std::all_of(code.begin(), code.end(), IsDigit)) return false;
  if (line.size() > kCodeAt + 3 && line[kCodeAt + 3] != ' ') return false;
  status = static_cast<std::uint32_t>((code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0'));
  return true;
}

// A 1xx head only announces the answer (100 Continue, 103 Early Hints) and
// another head follows it. 101 Switching Protocols would end HTTP on the
// connection, which this client never asks for: it is a final answer, and
// not one that stores a log.
bool IsInterim(std::uint32_t status) { return status >= 100 && status < 200 && status != 101; }

}  // namespace

HttpResponseHead::Verdict HttpResponseHead::Add(std::string_view bytes) {
  if (verdict_ != Verdict::NeedMore) return verdict_;
  // Never more than one byte past the limit is kept: that byte already
  // shows the head is too large.
  head_.append(bytes.substr(0, std::min(bytes.size(), kMaxBytes + 1 - head_.size())));
  verdict_ = Judge();
  return verdict_;
}

HttpResponseHead::Verdict HttpResponseHead::Judge() {
  for (std::size_t end; (end = head_.find('\n', lineStart_)) != std::string::npos; lineStart_ = end + 1) {
    if (end >= kMaxBytes) return Verdict::TooLarge;
    const std::string_view line(head_.data() + lineStart_, end - lineStart_);
    if (!statusRead_) {
      if (!ParseStatusLine(line, status_)) return Verdict::NotHttp;
      statusRead_ = true;
      continue;
    }
    if (line.empty() || line == "\r") {
      if (!IsInterim(status_)) return Verdict::Complete;
      // An interim head ends; the status line of the next head follows.
      statusRead_ = false;
    }
  }
  // A greeting of another protocol is refused with its first bytes, before
  // its line ends (some never end it).
  if (!statusRead_) {
    const std::string_view pending = std::string_view(head_).substr(lineStart_);
    if (!kVersionPrefix.starts_with(pending.substr(0, kVersionPrefix.size()))) return Verdict::NotHttp;
  }
  return head_.size() > kMaxBytes ? Verdict::TooLarge : Verdict::NeedMore;
}

}  // namespace platform
