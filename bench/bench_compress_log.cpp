// Compressing a 10 MB connection log into its gzip member, next to zlib's
// compress2 at the same level on the same bytes.
#include <zlib.h>

#include <string>
#include <vector>

#include "bench/SessionLog.h"
#include "bench/Timing.h"
#include "logsubmit/LogCompression.h"
#include "platform/CodePage.h"

namespace orvex {

int Main() {
  const std::u16string log = SessionLog(10'000'000);

  std::string member;
  const double ours = MedianMilliseconds(5, [&] { CompressLog(member, log); });

  const std::string narrow = platform::WideToNarrowBestFit(log);
  std::vector<Bytef> out(compressBound(static_cast<uLong>(narrow.size())));
  uLongf outLength = 0;
  const double zlib = MedianMilliseconds(5, [&] {
    outLength = static_cast<uLongf>(out.size());
    compress2(out.data(), &outLength, reinterpret_cast<const Bytef*>(narrow.data()), static_cast<uLong>(narrow.size()),
              Z_DEFAULT_COMPRESSION);
  });
  std::printf("log of %zu characters: member %zu bytes, compress2 %lu bytes\n", log.size(), member.size(),
              static_cast<unsigned long>(outLength));
  PrintComparison("CompressLog", ours, "compress2 (same level, same bytes)", zlib);
  return 0;
}

}  // namespace orvex

int main() { return orvex::Main(); }
