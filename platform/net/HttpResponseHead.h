#pragma once
// Reads the head of an HTTP/1.x response as its bytes arrive: the status
// line, then header lines up to the empty line. Interim heads (1xx other
// than 101) that come before the final one are read past; their bytes
// count against the same limit as the final head. Only a status line of the
// form "HTTP/1.<digit> <three digits>" counts as an answer; a reply that
// is not HTTP, or a head that never ends within kMaxBytes, is refused as
// soon as that is certain, so a hostile server can neither pass off
// another protocol's greeting as a status nor make the head grow without
// bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class HttpResponseHead {
 public:
  // The status lines and the header lines with their line ends, the empty
  // lines included, of the interim heads and the final one together.
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  enum class Verdict {
    NeedMore,  // nothing wrong so far, and the head has not ended yet
    Complete,  // the whole final head is in; Status() holds its code
    NotHttp,   // the first line is no HTTP/1.x status line
    TooLarge,  // the head did not end within kMaxBytes
  };

  // Takes the next bytes of the response. Bytes after the head are not
  // looked at. Once the verdict is not NeedMore it stays as it is.
  Verdict Add(std::string_view bytes);
  Verdict Current() const { return verdict_; }
  std::uint32_t Status() const { return status_; }

 private:
  Verdict Judge();

  std::string head_;
  // Where the line being read starts.
  std::size_t lineStart_ = 0;
  bool statusRead_ = false;
  std::uint32_t status_ = 0;
  Verdict verdict_ = Verdict::NeedMore;
};

}  // namespace platform
