/*
 * Creates named memory backed by the paging file and maps views of it. The object owns the mapping
 * handle, while a mapped view keeps the memory alive by itself, so it can outlast Close.
 */
#include "platform/NamedSharedMemory.h"

#include <windows.h>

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

bool NamedSharedMemory::Create(const std::u16string& name, std::uint32_t size) {
  Close();
  // No "Global\" prefix: the name lives in the session's own namespace.
  win32::UniqueHandle mapping(
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, win32::AsWide(name)));
  if (!mapping) return false;
  // Creating a name that exists succeeds and opens the existing memory; only the error code tells.
  // It is read at once, before another call can change it.
  alreadyExisted_ = GetLastError() == ERROR_ALREADY_EXISTS;
  size_ = size;
  native_ = std::make_unique<Native>(Native{std::move(mapping)});
  return true;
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
  alreadyExisted_ = false;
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
