#include <cstring>
#include <utility>

#include "platform/NamedSharedMemory.h"

namespace platform {

SharedMemoryView::SharedMemoryView(SharedMemoryView&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      writable_(std::exchange(other.writable_, false)) {}

SharedMemoryView& SharedMemoryView::operator=(SharedMemoryView&& other) noexcept {
  if (this != &other) {
    // Must come before the exchange, which overwrites the only address the old mapping is known
    // by.
    Unmap();
    address_ = std::exchange(other.address_, nullptr);
    size_ = std::exchange(other.size_, 0);
    writable_ = std::exchange(other.writable_, false);
  }
  return *this;
}

std::int32_t SharedMemoryView::ReadInt32(std::size_t index) const {
  std::int32_t value = 0;
  if (address_ && size_ / sizeof value > index)
    std::memcpy(&value, static_cast<const char*>(address_) + index * sizeof value, sizeof value);
  return value;
}

void SharedMemoryView::WriteInt32(std::int32_t value, std::size_t index) const {
  if (address_ && writable_ && size_ / sizeof value > index)
    std::memcpy(static_cast<char*>(address_) + index * sizeof value, &value, sizeof value);
}

}  // namespace platform
