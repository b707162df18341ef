#include "platform/Resources.h"

#include "platform/formats/ResourceFile.h"
#include "resources/EmbeddedResources.h"

namespace platform {

std::span<const std::uint8_t> ProgramResource(ResourceType type, std::uint16_t id) {
  return FindResourceInFile(EmbeddedResourceFile(), type, id);
}

}  // namespace platform
