#include "logsubmit/LogCompression.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <limits>

#include "platform/CodePage.h"

namespace orvex {

namespace {

// Deflate, no flags, no time stamp, no extra flags, made on Unix.
constexpr std::array<unsigned char, 10> kHeader = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03};
constexpr std::size_t kTrailerSize = 8;

// zlib works on unsigned char and the log's bytes are char: the one place
// that views the one as the other, which the language allows for
// character types.
Bytef* ZlibBytes(char* bytes) { return reinterpret_cast<Bytef*>(bytes); }

void PutLittleEndian32(char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool CompressLog(std::string& out, std::u16string_view logText) {
  out.clear();
  std::string data = platform::WideToNarrowBestFit(logText.substr(0, logText.find(u'\0')));
  const std::size_t n = data.size();
  // zlib counts in 32 bits; a log that large cannot be one deflate call.
  if (n > std::numeric_limits<uInt>::max() / 2) return false;

  const uLong crc = crc32(crc32(0L, Z_NULL, 0), ZlibBytes(data.data()), static_cast<uInt>(n));

  // The only room the compressor gets: enough for incompressible data,
  // whose stored blocks cost a few bytes per 16 KiB.
  const std::uint32_t capacity = static_cast<std::uint32_t>(n + n / 64 + 15);
  out.resize(kHeader.size() + capacity + kTrailerSize);
  std::copy(kHeader.begin(), kHeader.end(), out.begin());

  z_stream stream{};
  stream.next_in = ZlibBytes(data.data());
  stream.avail_in = static_cast<uInt>(n);
  stream.next_out = ZlibBytes(out.data() + kHeader.size());
  stream.avail_out = capacity;
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    out.clear();
    return false;
  }
  const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  const bool ended = deflateEnd(&stream) == Z_OK;
  if (!finished || !ended) {
    out.clear();
    return false;
  }

  char* trailer = out.data() + kHeader.size() + stream.total_out;
  PutLittleEndian32(trailer, static_cast<std::uint32_t>(crc));
  PutLittleEndian32(trailer + 4, static_cast<std::uint32_t>(stream.total_in));
  out.resize(kHeader.size() + stream.total_out + kTrailerSize);
  return true;
}

}  // namespace orvex
