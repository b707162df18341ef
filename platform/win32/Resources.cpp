#include "platform/Resources.h"

#include <windows.h>

namespace platform {

std::span<const std::uint8_t> ProgramResource(ResourceType type, std::uint16_t id) {
  // Resources are mapped with the module and never freed while it is loaded.
  const HMODULE program = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(static_cast<WORD>(type)));
  if (!found) return {};
  const HGLOBAL loaded = LoadResource(program, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const std::uint8_t*>(bytes), SizeofResource(program, found)};
}

}  // namespace platform
