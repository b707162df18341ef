#include "logsubmit/QueryValue.h"

#include <cstdint>

namespace orvex {

namespace {

bool StaysAsItIs(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.' ||
         c == u'-' || c == u'@' || c == u':';
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendByte(std::u16string& out, std::uint32_t byte) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  out += u'%';
  out += kDigits[(byte >> 4) & 0xF];
  out += kDigits[byte & 0xF];
}

void AppendUtf8(std::u16string& out, std::uint32_t code) {
  if (code < 0x80) {
    AppendByte(out, code);
  } else if (code < 0x800) {
    AppendByte(out, 0xC0 | (code >> 6));
    AppendByte(out, 0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // U+20AC, for example, gives E2, 82 and AC, written as "%E2%82%AC".
    AppendByte(out, 0xE0 | (code >> 12));
    AppendByte(out, 0x80 | ((code >> 6) & 0x3F));
    AppendByte(out, 0x80 | (code & 0x3F));
  } else {
    AppendByte(out, 0xF0 | (code >> 18));
    AppendByte(out, 0x80 | ((code >> 12) & 0x3F));
    AppendByte(out, 0x80 | ((code >> 6) & 0x3F));
    AppendByte(out, 0x80 | (code & 0x3F));
  }
}

}  // namespace

std::u16string PercentEncodeQueryValue(std::u16string_view value) {
  constexpr std::uint32_t kReplacement = 0xFFFD;
  std::u16string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (StaysAsItIs(c)) {
      out += c;
    } else if (IsHighSurrogate(c) && i + 1 < value.size() && IsLowSurrogate(value[i + 1])) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(c) - 0xD800) << 10) + (value[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      // Tested after the pair, or the halves of a valid pair would be replaced too.
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace orvex
