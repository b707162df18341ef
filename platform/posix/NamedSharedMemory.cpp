#include "platform/NamedSharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/ObjectNames.h"
#include "platform/posix/OwnFile.h"
#include "platform/posix/UniqueFd.h"

namespace platform {

namespace {

// Locks on the open object, not the process, so that two holders inside
// one process count as two, and changing a write lock into a read lock
// happens in one step.
bool Lock(int fd, short type, bool wait) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0;
}

// Whether `fd` is still the object that `objectName` names: the last
// holder of an object removes its name on the way out.
bool StillNamed(int fd, const std::string& objectName) {
  const posix::UniqueFd named(shm_open(objectName.c_str(), O_RDONLY | O_CLOEXEC, 0));
  struct stat mine {};
  struct stat theirs {};
  return named && fstat(fd, &mine) == 0 && fstat(named.Get(), &theirs) == 0 && mine.st_dev == theirs.st_dev &&
         mine.st_ino == theirs.st_ino;
}

// Opens the object and takes a holder's read lock, making the object anew
// when nobody holds it. Gives an open descriptor or an empty one; `retry`
// when the object lost its name while this waited for it, `untrusted` when
// the object is not this user's own (it is then left as it is).
posix::UniqueFd OpenAndHold(const std::string& objectName, std::uint32_t size, bool& existed, bool& retry,
                            bool& untrusted) {
  retry = false;
  posix::UniqueFd fd(shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd) return {};
  untrusted = !posix::IsOwnPrivateFile(fd.Get());
  if (untrusted) return {};
  // Every holder keeps a read lock. Whoever gets the write lock is alone:
  // the object is new, or left over from holders that have all gone, and
  // is made anew before the lock turns into a read lock. Anyone else waits
  // for that and opens what is there.
  if (Lock(fd.Get(), F_WRLCK, false)) {
    existed = false;
    if (ftruncate(fd.Get(), 0) != 0 || ftruncate(fd.Get(), size) != 0 || !Lock(fd.Get(), F_RDLCK, false)) return {};
    return fd;
  }
  if ((errno != EAGAIN && errno != EACCES) || !Lock(fd.Get(), F_RDLCK, true)) return {};
  existed = true;
  retry = !StillNamed(fd.Get(), objectName);
  return retry ? posix::UniqueFd() : std::move(fd);
}

}  // namespace

struct NamedSharedMemory::Native {
  Native(posix::UniqueFd held, std::string name) : fd(std::move(held)), objectName(std::move(name)) {}
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  posix::UniqueFd fd;
  std::string objectName;

  // The last holder removes the name, so that nothing is left behind.
  ~Native() {
    if (fd && Lock(fd.Get(), F_WRLCK, false)) shm_unlink(objectName.c_str());
  }
};

NamedSharedMemory::NamedSharedMemory() = default;
NamedSharedMemory::NamedSharedMemory(NamedSharedMemory&&) noexcept = default;
NamedSharedMemory& NamedSharedMemory::operator=(NamedSharedMemory&&) noexcept = default;
NamedSharedMemory::~NamedSharedMemory() = default;

SharedMemoryOpening NamedSharedMemory::Create(const std::u16string& name, std::uint32_t size) {
  Close();
  std::string objectName;
  if (!posix::SharedMemoryObjectName(name, objectName)) return SharedMemoryOpening::Failed;
  bool existed = false;
  bool retry = true;
  bool untrusted = false;
  posix::UniqueFd fd;
  for (int attempt = 0; retry && attempt < 100; ++attempt)
    fd = OpenAndHold(objectName, size, existed, retry, untrusted);
  if (untrusted) return SharedMemoryOpening::Untrusted;
  if (!fd) return SharedMemoryOpening::Failed;
  size_ = size;
  native_ = std::make_unique<Native>(std::move(fd), std::move(objectName));
  return existed ? SharedMemoryOpening::OpenedExisting : SharedMemoryOpening::Created;
}

bool NamedSharedMemory::IsOpen() const { return native_ != nullptr; }

SharedMemoryView NamedSharedMemory::Map(bool writable) const {
  if (!native_) return {};
  struct stat status {};
  if (fstat(native_->fd.Get(), &status) != 0 || status.st_size < static_cast<off_t>(size_)) return {};
  void* address = mmap(nullptr, size_, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, native_->fd.Get(), 0);
  return address == MAP_FAILED ? SharedMemoryView() : SharedMemoryView(address, size_, writable);
}

void NamedSharedMemory::Close() {
  native_.reset();
  size_ = 0;
}

void SharedMemoryView::Unmap() {
  if (address_) munmap(address_, size_);
  address_ = nullptr;
  size_ = 0;
  writable_ = false;
}

}  // namespace platform
