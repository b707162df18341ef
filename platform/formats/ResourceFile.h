#pragma once
// Finding one resource in a compiled resource file (.res): the format the
// resource compiler writes and the linker turns into a resource section.
#include <cstdint>
#include <span>

#include "platform/formats/ResourceType.h"

namespace platform {

// The data of the first resource of `type` and number `id` (any language)
// in `resFile`, or an empty span. Entries named by text instead of a
// number are passed over. The walk stops at the first entry whose header or
// data would reach past the end of the file.
std::span<const std::uint8_t> FindResourceInFile(std::span<const std::uint8_t> resFile, ResourceType type,
                                                 std::uint16_t id);

}  // namespace platform
