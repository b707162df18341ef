#pragma once
#include <cstdint>

namespace platform {

// The predefined resource types the program uses, by their numbers.
enum class ResourceType : std::uint16_t {
  Bitmap = 2,
  Icon = 3,  // one image of an icon; a group icon lists them
  Dialog = 5,
  GroupIcon = 14,
  Manifest = 24,
};

}  // namespace platform
