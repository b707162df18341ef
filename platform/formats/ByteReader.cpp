#include "platform/formats/ByteReader.h"

namespace platform {

ByteReader::ByteReader(std::span<const std::uint8_t> bytes, std::size_t offset)
    : bytes_(bytes), offset_(offset <= bytes.size() ? offset : bytes.size()), failed_(offset > bytes.size()) {}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count) {
  if (failed_ || count > bytes_.size() - offset_) {
    failed_ = true;
    return {};
  }
  const auto taken = bytes_.subspan(offset_, count);
  offset_ += count;
  return taken;
}

std::uint8_t ByteReader::U8() {
  const auto b = Bytes(1);
  return b.empty() ? 0 : b[0];
}

std::uint16_t ByteReader::U16() {
  const auto b = Bytes(2);
  return b.empty() ? 0 : static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ByteReader::U32() {
  const auto b = Bytes(4);
  if (b.empty()) return 0;
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::u16string ByteReader::String() {
  std::u16string text;
  for (;;) {
    const std::uint16_t unit = U16();
    if (failed_) return {};
    if (unit == 0) return text;
    text.push_back(static_cast<char16_t>(unit));
  }
}

NameOrOrdinal ByteReader::NameOrNumber() {
  NameOrOrdinal field;
  const std::size_t start = offset_;
  const std::uint16_t first = U16();
  if (first == 0xFFFF) {
    field.isOrdinal = true;
    field.ordinal = U16();
  } else if (first != 0) {
    offset_ = start;
    field.name = String();
  }
  if (failed_) return {};
  return field;
}

void ByteReader::AlignTo4() {
  if (failed_) return;
  const std::size_t aligned = (offset_ + 3) & ~std::size_t{3};
  offset_ = aligned < bytes_.size() ? aligned : bytes_.size();
}

}  // namespace platform
