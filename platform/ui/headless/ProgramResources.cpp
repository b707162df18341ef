// What the in-memory window system reads from the program's resources:
// dialog templates (or the ones a test puts in their place) and icons.
#include "platform/Resources.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"

namespace platform::headless {

std::span<const std::uint8_t> HeadlessWindowSystem::DialogTemplate(int id) const {
  std::lock_guard lock(mutex_);
  return TemplateBytes(id);
}

std::span<const std::uint8_t> HeadlessWindowSystem::TemplateBytes(int id) const {
  const auto added = templates_.find(id);
  if (added != templates_.end()) return added->second;
  return ProgramResource(ResourceType::Dialog, static_cast<std::uint16_t>(id));
}

void HeadlessWindowSystem::AddTemplate(int id, std::vector<std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  templates_[id] = std::move(bytes);
}

ui::IconImages HeadlessWindowSystem::LoadIconResource(int id) {
  if (ProgramResource(ResourceType::GroupIcon, static_cast<std::uint16_t>(id)).empty()) return {};
  // The platform gives the same shared icons for every load of one
  // resource: one for each size.
  const auto resource = static_cast<std::uint16_t>(id);
  return {static_cast<IconHandle>(0x10000000u + resource), static_cast<IconHandle>(0x20000000u + resource)};
}

}  // namespace platform::headless
