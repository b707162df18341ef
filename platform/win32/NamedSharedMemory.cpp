#include "platform/NamedSharedMemory.h"

#include <windows.h>

#include "platform/win32/NamedObjectSecurity.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

namespace platform {

struct NamedSharedMemory::Native {
  win32::UniqueHandle mapping;
};

// These are defaulted here, where Native is a complete type that can be destroyed.
NamedSharedMemory::NamedSharedMemory() = default;
NamedSharedMemory::NamedSharedMemory(NamedSharedMemory&&) noexcept = default;
NamedSharedMemory& NamedSharedMemory::operator=(NamedSharedMemory&&) noexcept = default;
NamedSharedMemory::~NamedSharedMemory() = default;

SharedMemoryOpening NamedSharedMemory::Create(const std::u16string& name, std::uint32_t size) {
  Close();
  const auto& maker = win32::ProcessObjectMaker();
  if (!maker) return SharedMemoryOpening::Failed;
  // Without a descriptor of its own the block would get the default one,
  // which any program of the session could change: no block then.
  win32::OwnObjectSecurity security(*maker);
  if (!security.Attributes()) return SharedMemoryOpening::Failed;
  const std::u16string fullName = win32::PrivateNamespacePrefix() + name;
  win32::UniqueHandle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, security.Attributes(), PAGE_READWRITE, 0, size,
                                                 win32::AsWide(fullName)));
  if (!mapping) return SharedMemoryOpening::Failed;
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  if (existed && !win32::TrustsExistingObject(mapping.Get(), *maker)) return SharedMemoryOpening::Untrusted;
  size_ = size;
  native_ = std::make_unique<Native>(Native{std::move(mapping)});
  return existed ? SharedMemoryOpening::OpenedExisting : SharedMemoryOpening::Created;
}

bool NamedSharedMemory::IsOpen() const { return native_ != nullptr; }

// A closed object and a failed mapping both give an empty view.
SharedMemoryView NamedSharedMemory::Map(bool writable) const {
  if (!native_) return {};
  void* address = MapViewOfFile(native_->mapping.Get(), writable ? FILE_MAP_WRITE : FILE_MAP_READ, 0, 0, size_);
  return address ? SharedMemoryView(address, size_, writable) : SharedMemoryView();
}

void NamedSharedMemory::Close() {
  native_.reset();
  size_ = 0;
}

// Clearing the address makes a second call do nothing.
void SharedMemoryView::Unmap() {
  if (address_) UnmapViewOfFile(address_);
  address_ = nullptr;
  size_ = 0;
  writable_ = false;
}

}  // namespace platform
