#pragma once
// The program's own resources (dialog templates, icons, bitmaps, manifest),
// compiled from resources/OrvexGUI.rc. Windows reads them from the
// program's resource section; the Linux build from the same compiled bytes
// built into the program (an executable that uses this links
// orvex_resources).
#include <cstdint>
#include <span>

#include "platform/formats/ResourceType.h"

namespace platform {

// The bytes of resource `id` of `type` (any language), valid for the whole
// run of the program; empty when the program has no such resource.
std::span<const std::uint8_t> ProgramResource(ResourceType type, std::uint16_t id);

}  // namespace platform
