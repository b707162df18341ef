#include "tests/text/TemplateBytes.h"

namespace {

class Writer {
 public:
  void U8(std::uint8_t value) { bytes.push_back(value); }
  void U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
  }
  void String(const std::u16string& text) {
    for (const char16_t c : text) U16(c);
    U16(0);
  }
  void Field(const NameOrNumberField& field) {
    switch (field.kind) {
      case NameOrNumberField::None: U16(0); break;
      case NameOrNumberField::Number: U16(0xFFFF); U16(field.number); break;
      case NameOrNumberField::Name: String(field.name); break;
    }
  }
  void Align() {
    while (bytes.size() % 4) U8(0);
  }
  std::vector<std::uint8_t> bytes;
};

}  // namespace

std::vector<std::uint8_t> TemplateFields::Bytes() const {
  Writer out;
  out.U16(1);
  out.U16(0xFFFF);
  out.U32(0);  // help id
  out.U32(exStyle);
  out.U32(style);
  out.U16(static_cast<std::uint16_t>(items.size()));
  for (const std::int16_t value : {x, y, cx, cy}) out.U16(static_cast<std::uint16_t>(value));
  out.Field(menu);
  out.Field(windowClass);
  out.String(title);
  if (style & 0x40) {
    out.U16(pointSize);
    out.U16(weight);
    out.U8(italic);
    out.U8(charSet);
    out.String(faceName);
  }
  for (const ItemFields& item : items) {
    out.Align();
    out.U32(0);  // help id
    out.U32(0);  // extended style
    out.U32(item.style);
    for (const std::int16_t value : {item.x, item.y, item.cx, item.cy}) out.U16(static_cast<std::uint16_t>(value));
    out.U32(static_cast<std::uint32_t>(item.id));
    out.Field(item.windowClass);
    out.String(item.title);
    out.U16(0);  // no creation data
  }
  return out.bytes;
}
