// Compiled resource files: every resource the program looks up, and what it
// finds read on as a dialog template.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Resources.h"
#include "platform/formats/ResourceFile.h"
#include "platform/ui/model/DialogTemplate.h"

namespace orvex {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  using platform::ResourceType;
  for (const ResourceType type : {ResourceType::Bitmap, ResourceType::Icon, ResourceType::Dialog,
                                  ResourceType::GroupIcon, ResourceType::Manifest}) {
    for (const std::uint16_t id : {1, 102, 103, 104, 113, 128, 129, 1011, 1012}) {
      const auto found = platform::FindResourceInFile(bytes, type, id);
      if (found.empty()) continue;
      if (found.data() < data || found.data() + found.size() > data + size) __builtin_trap();  // outside the file
      if (type == ResourceType::Dialog) (void)platform::ReadDialogTemplate(found);
    }
  }
  return 0;
}

}  // namespace orvex
