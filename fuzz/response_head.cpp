// A log server's answer, any bytes: the head reader must give the same
// verdict and status however the bytes are split into reads, a status of
// three digits only, and never refuse a head as too large that fits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/net/HttpResponseHead.h"

namespace orvex {

using platform::HttpResponseHead;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses how the rest is cut into reads.
  const std::size_t step = 1 + data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  HttpResponseHead whole;
  const HttpResponseHead::Verdict verdict = whole.Add(bytes);
  HttpResponseHead pieces;
  HttpResponseHead::Verdict last = HttpResponseHead::Verdict::NeedMore;
  for (std::size_t at = 0; at < bytes.size() && last == HttpResponseHead::Verdict::NeedMore; at += step) {
    last = pieces.Add(bytes.substr(at, step));
  }
  if (bytes.empty()) last = pieces.Current();
  if (last != verdict) std::abort();
  if (verdict == HttpResponseHead::Verdict::Complete && (whole.Status() != pieces.Status() || whole.Status() > 999)) {
    std::abort();
  }
  if (verdict == HttpResponseHead::Verdict::TooLarge && bytes.size() <= HttpResponseHead::kMaxBytes) std::abort();
  return 0;
}

}  // namespace orvex
