#include "platform/ui/model/DialogTemplate.h"

#include "platform/ui/model/StyleWords.h"

namespace platform {

namespace {

bool IsExtended(std::span<const std::uint8_t> dialogTemplate) {
  ByteReader reader(dialogTemplate);
  const std::uint16_t version = reader.U16();
  const std::uint16_t signature = reader.U16();
  return !reader.Failed() && version == 1 && signature == 0xFFFF;
}

// The fixed part of either header, leaving `reader` at the menu field.
void ReadFixedHeader(ByteReader& reader, DialogHeader& header) {
  if (header.extended) {
    reader.Skip(4);  // version and signature
    header.helpId = reader.U32();
    header.exStyle = reader.U32();
    header.style = reader.U32();
  } else {
    header.style = reader.U32();
    header.exStyle = reader.U32();
  }
  header.controlCount = reader.U16();
  header.x = reader.I16();
  header.y = reader.I16();
  header.cx = reader.I16();
  header.cy = reader.I16();
}

void ReadFont(ByteReader& reader, DialogHeader& header) {
  TemplateFont& font = header.font;
  if (!(header.style & ui::model::DialogStyle::SetFont)) {
    font.pointSize = 8;
    font.weight = 400;
    font.italic = 0;
    font.faceName = u"Tahoma";
    return;
  }
  font.pointSize = reader.U16();
  if (header.extended) {
    font.weight = reader.U16();
    font.italic = reader.U8();
    header.charSet = reader.U8();
  }
  font.faceName = reader.String();
}

// The extended control record at the reader's position; the reader is left
// right after its creation data.
DialogItem ReadItem(ByteReader& reader) {
  DialogItem record;
  record.helpId = reader.U32();
  record.exStyle = reader.U32();
  record.style = reader.U32();
  record.x = reader.I16();
  record.y = reader.I16();
  record.cx = reader.I16();
  record.cy = reader.I16();
  record.id = reader.I32();
  record.windowClass = reader.NameOrNumber();
  record.title = reader.NameOrNumber();
  const auto creationData = reader.Bytes(reader.U16());
  record.creationData.assign(creationData.begin(), creationData.end());
  return record;
}

}  // namespace

std::optional<DialogHeader> ReadDialogHeader(std::span<const std::uint8_t> dialogTemplate) {
  DialogHeader header;
  header.extended = IsExtended(dialogTemplate);
  ByteReader reader(dialogTemplate);
  ReadFixedHeader(reader, header);
  header.menu = reader.NameOrNumber();
  header.windowClass = reader.NameOrNumber();
  header.title = reader.String();
  ReadFont(reader, header);
  header.font.hasMenu = !header.menu.IsNone();
  reader.AlignTo4();
  if (reader.Failed()) return std::nullopt;
  header.firstItem = reader.Offset();
  return header;
}

std::optional<TemplateFont> ReadTemplateFont(std::span<const std::uint8_t> dialogTemplate) {
  auto header = ReadDialogHeader(dialogTemplate);
  if (!header) return std::nullopt;
  return std::move(header->font);
}

std::optional<std::size_t> FirstDialogItem(std::span<const std::uint8_t> dialogTemplate) {
  const auto header = ReadDialogHeader(dialogTemplate);
  if (!header) return std::nullopt;
  return header->firstItem;
}

std::optional<DialogItem> ReadDialogItem(std::span<const std::uint8_t> dialogTemplate, std::size_t item) {
  ByteReader reader(dialogTemplate, item);
  DialogItem record = ReadItem(reader);
  if (reader.Failed()) return std::nullopt;
  return record;
}

std::optional<std::size_t> NextDialogItem(std::span<const std::uint8_t> dialogTemplate, std::size_t item) {
  ByteReader reader(dialogTemplate, item);
  ReadItem(reader);
  reader.AlignTo4();
  if (reader.Failed()) return std::nullopt;
  return reader.Offset();
}

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const std::uint8_t> dialogTemplate) {
  auto header = ReadDialogHeader(dialogTemplate);
  if (!header || !header->extended) return std::nullopt;
  DialogTemplate result{std::move(*header), {}};
  ByteReader reader(dialogTemplate, result.header.firstItem);
  for (std::uint16_t i = 0; i < result.header.controlCount; ++i) {
    reader.AlignTo4();
    result.items.push_back(ReadItem(reader));
    if (reader.Failed()) return std::nullopt;
  }
  return result;
}

}  // namespace platform
