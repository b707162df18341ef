#pragma once
// Reading dialog templates: the extended form (a DLGTEMPLATEEX header and
// DLGITEMTEMPLATEEX control records, which is what all of the program's
// dialogs use) and the header of the plain form (DLGTEMPLATE). Positions in
// a template are byte offsets from its start; the template must begin on a
// 4-byte boundary of the resource, as resources do.
//
// The bytes are not trusted: every function checks each field against the
// end of the span and answers std::nullopt for anything it cannot read
// whole. Nothing is ever read outside the span.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/formats/ByteReader.h"

namespace platform {

// A template's font. Without the dialog style SetFont (StyleWords.h), which
// says the template carries one, the dialog gets 8-point Tahoma, weight
// 400. The point size is given as stored: a negative size written as 16
// bits arrives here as its unsigned value (65528 for -8).
struct TemplateFont {
  std::uint16_t pointSize = 0;
  bool hasMenu = false;
  std::uint16_t weight = 0;
  std::uint8_t italic = 0;
  std::u16string faceName;

  friend bool operator==(const TemplateFont&, const TemplateFont&) = default;
};

struct DialogHeader {
  bool extended = false;
  std::uint32_t helpId = 0;  // extended form only
  std::uint32_t exStyle = 0;
  std::uint32_t style = 0;
  std::uint16_t controlCount = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::u16string title;
  TemplateFont font;          // font.hasMenu repeats !menu.IsNone()
  std::uint8_t charSet = 0;   // as stored; 0 when the template has none
  std::size_t firstItem = 0;  // position of the first control record
};

// One extended control record.
struct DialogItem {
  std::uint32_t helpId = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::int32_t id = 0;
  NameOrOrdinal windowClass;  // predefined classes by number: 0x80 button ... 0x85 combo box
  NameOrOrdinal title;        // text, or a resource number (the picture of a static control)
  std::vector<std::uint8_t> creationData;
};

struct DialogTemplate {
  DialogHeader header;
  std::vector<DialogItem> items;  // header.controlCount records, in template order
};

std::optional<TemplateFont> ReadTemplateFont(std::span<const std::uint8_t> dialogTemplate);
std::optional<DialogHeader> ReadDialogHeader(std::span<const std::uint8_t> dialogTemplate);

// Position of the first control record; it may equal the template's size
// when the template holds no records.
std::optional<std::size_t> FirstDialogItem(std::span<const std::uint8_t> dialogTemplate);
// Position of the record after the extended record at `item`.
std::optional<std::size_t> NextDialogItem(std::span<const std::uint8_t> dialogTemplate, std::size_t item);
// The extended record at `item`.
std::optional<DialogItem> ReadDialogItem(std::span<const std::uint8_t> dialogTemplate, std::size_t item);

// Header and every control record of an extended template; std::nullopt
// for the plain form or when any record cannot be read.
std::optional<DialogTemplate> ReadDialogTemplate(std::span<const std::uint8_t> dialogTemplate);

}  // namespace platform
