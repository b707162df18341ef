#pragma once
// A small named block of shared memory in the user's own session, shared
// by the processes that open it by name. It lives while some process holds
// it open: when the last holder closes it (or ends), the name is free again
// and the next Create makes a new, zero-filled block.
//
// Windows: a named file mapping backed by the paging file, in the session's
// namespace. Linux: a POSIX shared-memory object of the same user whose
// holders keep a shared lock on it, so that a block nobody holds any more
// is recognised and made anew.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A mapped view of the whole block; unmapped when destroyed.
class SharedMemoryView {
 public:
  SharedMemoryView() = default;
  SharedMemoryView(SharedMemoryView&& other) noexcept;
  SharedMemoryView& operator=(SharedMemoryView&& other) noexcept;
  SharedMemoryView(const SharedMemoryView&) = delete;
  SharedMemoryView& operator=(const SharedMemoryView&) = delete;
  ~SharedMemoryView() { Unmap(); }

  explicit operator bool() const { return address_ != nullptr; }
  bool Writable() const { return writable_; }
  // The first 32-bit value of the block.
  std::int32_t ReadInt32() const;
  // Does nothing on a read-only view.
  void WriteInt32(std::int32_t value) const;
  void Unmap();

 private:
  friend class NamedSharedMemory;
  SharedMemoryView(void* address, std::size_t size, bool writable)
      : address_(address), size_(size), writable_(writable) {}

  void* address_ = nullptr;
  std::size_t size_ = 0;
  bool writable_ = false;
};

class NamedSharedMemory {
 public:
  NamedSharedMemory();
  NamedSharedMemory(NamedSharedMemory&&) noexcept;
  NamedSharedMemory& operator=(NamedSharedMemory&&) noexcept;
  ~NamedSharedMemory();

  // Creates the block `name` of `size` bytes (at least 4), or opens it
  // when it exists. False when neither can be done, for example for a name
  // that holds a backslash (the platform's namespace separator).
  bool Create(const std::u16string& name, std::uint32_t size);
  bool IsOpen() const;
  // True when Create found the block already there.
  bool AlreadyExisted() const { return alreadyExisted_; }
  // A view of the whole block; an empty view when it cannot be mapped.
  SharedMemoryView Map(bool writable) const;
  void Close();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
  std::uint32_t size_ = 0;
  bool alreadyExisted_ = false;
};

}  // namespace platform
