// A value of the upload's query, any UTF-16 text: its encoding must be one
// query value of safe characters that decodes, as a server decodes it, to
// the value's UTF-8 (a lone surrogate as U+FFFD).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "logsubmit/QueryValue.h"

namespace orvex {

namespace {

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

bool StaysAsItIs(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.' ||
         c == u'-' || c == u'@' || c == u':';
}

// The bytes a server gets from the value; aborts on anything but safe
// characters and upper-case escapes.
std::string PercentDecode(const std::u16string& encoded) {
  std::string bytes;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == u'%') {
      if (i + 2 >= encoded.size() || !IsHexDigit(encoded[i + 1]) || !IsHexDigit(encoded[i + 2])) std::abort();
      const std::string digits{static_cast<char>(encoded[i + 1]), static_cast<char>(encoded[i + 2])};
      bytes += static_cast<char>(std::strtoul(digits.c_str(), nullptr, 16));
      i += 2;
    } else if (StaysAsItIs(encoded[i])) {
      bytes += static_cast<char>(encoded[i]);
    } else {
      std::abort();
    }
  }
  return bytes;
}

// Strict UTF-8 to UTF-16: aborts on a malformed, overlong or surrogate
// sequence.
std::u16string DecodeUtf8(const std::string& bytes) {
  std::u16string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) std::abort();
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) std::abort();
      code = (code << 6) | (next & 0x3F);
    }
    constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) std::abort();
    if (code >= 0x10000) {
      text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      text += static_cast<char16_t>(code);
    }
    i += static_cast<std::size_t>(length);
  }
  return text;
}

// The value with each lone surrogate replaced by U+FFFD.
std::u16string WithoutLoneSurrogates(const std::u16string& value) {
  std::u16string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < value.size() && value[i + 1] >= 0xDC00 && value[i + 1] <= 0xDFFF) {
      text += c;
      text += value[++i];
    } else {
      text += (c >= 0xD800 && c <= 0xDFFF) ? char16_t(0xFFFD) : c;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string value;
  for (std::size_t i = 0; i + 1 < size; i += 2) value += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  const std::u16string encoded = PercentEncodeQueryValue(value);
  if (DecodeUtf8(PercentDecode(encoded)) != WithoutLoneSurrogates(value)) std::abort();
  return 0;
}

}  // namespace orvex
