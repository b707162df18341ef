// The values placed in the log upload's request path (the user name and the
// server text, as typed): the encoding holds only characters that stay as
// they are and "%XX" bytes, and decoding it gives the value back as UTF-8,
// with a lone surrogate as U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>

#include "logsubmit/QueryValue.h"
#include "platform/CodePage.h"

namespace {

bool StaysAsItIs(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'.' || c == u'-' || c == u'@' || c == u':';
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The value with every lone surrogate as U+FFFD.
std::u16string WithoutLoneSurrogates(const std::u16string& value) {
  std::u16string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    if (high && i + 1 < value.size() && value[i + 1] >= 0xDC00 && value[i + 1] <= 0xDFFF) {
      out += c;
      out += value[++i];
    } else {
      out += (c >= 0xD800 && c <= 0xDFFF) ? char16_t{0xFFFD} : c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string value;
  for (std::size_t i = 0; i + 1 < size; i += 2) value += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  const std::u16string encoded = PercentEncodeQueryValue(value);

  std::string utf8;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (StaysAsItIs(encoded[i])) {
      utf8 += static_cast<char>(encoded[i]);
      continue;
    }
    if (encoded[i] != u'%' || i + 2 >= encoded.size() || HexValue(encoded[i + 1]) < 0 ||
        HexValue(encoded[i + 2]) < 0)
      __builtin_trap();  // a character of its own that could end the value or add a parameter
    utf8 += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
    i += 2;
  }
  if (platform::Utf8ToWide(utf8) != WithoutLoneSurrogates(value)) __builtin_trap();
  return 0;
}
