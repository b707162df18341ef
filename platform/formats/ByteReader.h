#pragma once
// A little-endian reader over untrusted bytes (resource files, dialog
// templates). It never reads outside its span: the first read that would
// fails the reader, and from then on every read gives 0 or an empty
// result, so a parser can read a whole record and check Failed() once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// A field that is either a 16-bit number (stored as 0xFFFF and the number)
// or a NUL-terminated UTF-16 name; an empty name means "none".
struct NameOrOrdinal {
  bool isOrdinal = false;
  std::uint16_t ordinal = 0;
  std::u16string name;

  bool IsNone() const { return !isOrdinal && name.empty(); }
  friend bool operator==(const NameOrOrdinal&, const NameOrOrdinal&) = default;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t offset = 0);

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  // The next `count` bytes, or an empty span (and failure) if fewer remain.
  std::span<const std::uint8_t> Bytes(std::size_t count);
  void Skip(std::size_t count) { Bytes(count); }
  // A NUL-terminated UTF-16 string; the terminator is consumed, not returned.
  std::u16string String();
  NameOrOrdinal NameOrNumber();
  // Moves to the next multiple of 4 counted from the start of the span.
  // Padding is never read, so a span that ends before the boundary leaves
  // the reader at its end rather than failing it.
  void AlignTo4();

  std::size_t Offset() const { return offset_; }
  bool Failed() const { return failed_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_;
  bool failed_;
};

}  // namespace platform
