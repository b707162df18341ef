#pragma once
// Little-endian bytes written by hand, for dialog templates and resource
// files that the resource compiler would not make (truncated, corrupt,
// unusual forms).
#include <cstdint>
#include <string_view>
#include <vector>

class ByteBuilder {
 public:
  ByteBuilder& U8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  ByteBuilder& U16(std::uint16_t value) { return U8(value & 0xFF).U8(value >> 8); }
  ByteBuilder& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
  ByteBuilder& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
  ByteBuilder& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
  // UTF-16 units without a terminator.
  ByteBuilder& Units(std::u16string_view text) {
    for (char16_t unit : text) U16(unit);
    return *this;
  }
  // A NUL-terminated UTF-16 string.
  ByteBuilder& String(std::u16string_view text) { return Units(text).U16(0); }
  ByteBuilder& Ordinal(std::uint16_t number) { return U16(0xFFFF).U16(number); }
  ByteBuilder& Align4() {
    while (bytes_.size() % 4) U8(0);
    return *this;
  }
  ByteBuilder& Append(const std::vector<std::uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }

  std::size_t Size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};
