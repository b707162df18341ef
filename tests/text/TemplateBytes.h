#pragma once
// Hand-made extended dialog templates for the scaler's tests: the bytes the
// resource compiler would write for a dialog described field by field.
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

struct NameOrNumberField {
  enum Kind { None, Number, Name } kind = None;
  std::uint16_t number = 0;
  std::u16string name;
};

struct ItemFields {
  std::uint32_t style = 0x50000000;  // child, visible
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::int32_t id = 0;
  NameOrNumberField windowClass{NameOrNumberField::Number, 0x82, {}};  // static
  std::u16string title;
};

struct TemplateFields {
  std::uint32_t style = 0x80C80040;  // popup, caption, modal frame, set font
  std::uint32_t exStyle = 0;
  std::int16_t x = 0, y = 0, cx = 100, cy = 50;
  NameOrNumberField menu;
  NameOrNumberField windowClass;
  std::u16string title = u"Fixture";
  std::uint16_t pointSize = 8;
  std::uint16_t weight = 400;
  std::uint8_t italic = 0;
  std::uint8_t charSet = 1;
  std::u16string faceName = u"MS Shell Dlg";
  std::vector<ItemFields> items;

  std::vector<std::uint8_t> Bytes() const;
};

}  // namespace orvex
