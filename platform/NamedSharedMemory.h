#pragma once
// A small named block of shared memory in the user's own session, shared
// by the processes that open it by name. It lives while some process holds
// it open: when the last holder closes it (or ends), the name is free again
// and the next Create makes a new, zero-filled block.
//
// A block of that name that another program made first is not used: any
// program of the session could have made it, holding whatever it likes.
//
// Windows: a named file mapping backed by the paging file, in the program's
// private namespace (only the user's elevated processes can reach it; where
// the system has none, as under wine, in the session's namespace), with
// security that only the user's elevated processes, the Administrators and
// the system may change (platform/base/NamedObjectTrust.h). Linux: a POSIX
// shared-memory object of the same user, readable and writable by that user
// alone, whose holders keep a shared lock on it, so that a block nobody
// holds any more is recognised and made anew.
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
  // The 32-bit value at `index` (counted in 32-bit values); 0 beyond the
  // block.
  std::int32_t ReadInt32(std::size_t index = 0) const;
  // Does nothing on a read-only view or beyond the block.
  void WriteInt32(std::int32_t value, std::size_t index = 0) const;
  void Unmap();

 private:
  friend class NamedSharedMemory;
  SharedMemoryView(void* address, std::size_t size, bool writable)
      : address_(address), size_(size), writable_(writable) {}

  void* address_ = nullptr;
  std::size_t size_ = 0;
  bool writable_ = false;
};

enum class SharedMemoryOpening {
  Failed,          // neither made nor opened (a name the system refuses)
  Created,         // a new, zero-filled block
  OpenedExisting,  // the block another holder made, as this program makes it
  Untrusted,       // a block of that name exists that this program did not make
};

class NamedSharedMemory {
 public:
  NamedSharedMemory();
  NamedSharedMemory(NamedSharedMemory&&) noexcept;
  NamedSharedMemory& operator=(NamedSharedMemory&&) noexcept;
  ~NamedSharedMemory();

  // Creates the block `name` of `size` bytes (at least 4), or opens it
  // when it exists. Holds it unless the result is Failed (for example for
  // a name that holds a backslash, the platform's namespace separator) or
  // Untrusted.
  [[nodiscard]] SharedMemoryOpening Create(const std::u16string& name, std::uint32_t size);
  bool IsOpen() const;
  // A view of the whole block; an empty view when it cannot be mapped.
  SharedMemoryView Map(bool writable) const;
  void Close();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
  std::uint32_t size_ = 0;
};

}  // namespace platform
