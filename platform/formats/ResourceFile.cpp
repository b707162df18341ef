#include "platform/formats/ResourceFile.h"

#include "platform/formats/ByteReader.h"

namespace platform {

namespace {

// Data size, header size, type and name as numbers (4 bytes each), data
// version, memory flags, language, version and characteristics.
constexpr std::uint32_t kSmallestHeader = 32;

}  // namespace

std::span<const std::uint8_t> FindResourceInFile(std::span<const std::uint8_t> resFile, ResourceType type,
                                                 std::uint16_t id) {
  std::size_t entry = 0;
  while (entry < resFile.size()) {
    ByteReader sizes(resFile, entry);
    const std::uint32_t dataSize = sizes.U32();
    const std::uint32_t headerSize = sizes.U32();
    const std::size_t left = resFile.size() - entry;
    if (sizes.Failed() || headerSize < kSmallestHeader || headerSize > left || dataSize > left - headerSize) break;

    ByteReader header(resFile.subspan(entry, headerSize), 8);
    const NameOrOrdinal entryType = header.NameOrNumber();
    const NameOrOrdinal entryName = header.NameOrNumber();
    if (header.Failed()) break;
    if (entryType.isOrdinal && entryType.ordinal == static_cast<std::uint16_t>(type) && entryName.isOrdinal &&
        entryName.ordinal == id)
      return resFile.subspan(entry + headerSize, dataSize);

    ByteReader next(resFile, entry + headerSize + dataSize);
    next.AlignTo4();
    entry = next.Offset();
  }
  return {};
}

}  // namespace platform
