#include "tests/text/TemplateBytes.h"

#include "tests/resources/ByteBuilder.h"

namespace orvex {

namespace {

void Field(ByteBuilder& out, const NameOrNumberField& field) {
  switch (field.kind) {
    case NameOrNumberField::None:
      out.U16(0);
      break;
    case NameOrNumberField::Number:
      out.Ordinal(field.number);
      break;
    case NameOrNumberField::Name:
      out.String(field.name);
      break;
  }
}

}  // namespace

std::vector<std::uint8_t> TemplateFields::Bytes() const {
  ByteBuilder out;
  out.U16(1).U16(0xFFFF).U32(0).U32(exStyle).U32(style).U16(static_cast<std::uint16_t>(items.size()));
  out.I16(x).I16(y).I16(cx).I16(cy);
  Field(out, menu);
  Field(out, windowClass);
  out.String(title);
  // Without the set-font bit the template has no font fields at all, not empty ones.
  if (style & 0x40) out.U16(pointSize).U16(weight).U8(italic).U8(charSet).String(faceName);
  for (const ItemFields& item : items) {
    out.Align4().U32(0).U32(0).U32(item.style).I16(item.x).I16(item.y).I16(item.cx).I16(item.cy).I32(item.id);
    Field(out, item.windowClass);
    out.String(item.title).U16(0);  // no creation data
  }
  return out.Bytes();
}

}  // namespace orvex
