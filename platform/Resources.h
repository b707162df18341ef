#pragma once
// The program's own resources (dialog templates, icons, bitmaps, manifest),
// compiled from resources/OrvexGUI.rc. Windows reads them from the
// program's resource section; the Linux build from the same compiled bytes
// built into the program (an executable that uses this links
// orvex_resources).
#include <cstdint>
#include <span>

namespace platform {

// The predefined resource types the program uses, by their numbers.
enum class ResourceType : std::uint16_t {
  Bitmap = 2,
  Icon = 3,  // one image of an icon; a group icon lists them
  Dialog = 5,
  GroupIcon = 14,
  Manifest = 24,
};

// The bytes of resource `id` of `type` (any language), valid for the whole
// run of the program; empty when the program has no such resource.
std::span<const std::uint8_t> ProgramResource(ResourceType type, std::uint16_t id);

}  // namespace platform
