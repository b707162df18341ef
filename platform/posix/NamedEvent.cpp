#include "platform/NamedEvent.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <system_error>

#include "platform/posix/ObjectNames.h"
#include "platform/posix/OwnFile.h"
#include "platform/posix/UniqueFd.h"

// Linux has no named events; this stands in for one with the same contract.
// The event is a file in /dev/shm, named after the user and the event, that
// holds one 32-bit word: 0 while the event is not set, 1 once it is. Set
// stores 1 and wakes every waiter through a futex on the shared mapping;
// the word stays 1, so a process that opens the event after it was set (a
// child that looks late) still sees it set. Every holder keeps a shared
// flock on the file: a creator that finds no other holder clears the word
// (a leftover of a crashed process counts for nothing), and the last holder
// to close removes the file, so the next creator starts from a fresh event
// just as on Windows.
//
// The name comes from a text that the language file may replace: it must
// stay one file name in /dev/shm, or opening, clearing and removing the
// event would reach some other file.

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void ThrowLastError(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

std::string EventPath(const std::u16string& name) {
  const auto path = posix::EventFilePath(name);
  if (!path) throw std::system_error(EINVAL, std::generic_category(), "event name");
  return *path;
}

// True while `fd` is still the file that `path` names; a holder that was
// the last one may have removed it between our open and our lock.
bool StillNamed(int fd, const std::string& path) {
  struct stat opened {
  }, named{};
  return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Gives an empty descriptor for a file that is not this user's own (also
// one this user may not open), which is left as it is.
posix::UniqueFd OpenAndHold(const std::string& path) {
  for (;;) {
    posix::UniqueFd file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file && errno == EACCES) return {};
    if (!file) ThrowLastError("open event");
    if (!posix::IsOwnPrivateFile(file.Get())) return {};
    if (flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
      // No other holder: whatever the file holds is stale.
      if (ftruncate(file.Get(), 0) != 0 || ftruncate(file.Get(), sizeof(std::uint32_t)) != 0)
        ThrowLastError("clear event");
    } else if (errno != EWOULDBLOCK) {
      ThrowLastError("lock event");
    }
    // Blocks only while a creator is still clearing the word.
    if (flock(file.Get(), LOCK_SH) != 0) ThrowLastError("lock event");
    if (StillNamed(file.Get(), path)) return file;
  }
}

}  // namespace

struct NamedEvent::Native {
  explicit Native(std::string eventPath) : path(std::move(eventPath)) {}
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;
  // The last holder removes the file.
  ~Native() {
    if (!word) return;
    munmap(word, sizeof(std::uint32_t));
    if (flock(file.Get(), LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
  }

  std::string path;
  posix::UniqueFd file;
  std::uint32_t* word = nullptr;

  std::atomic_ref<std::uint32_t> Word() const { return std::atomic_ref<std::uint32_t>(*word); }
};

NamedEvent::NativePtr NamedEvent::Open(const std::u16string& name, bool onlyOwn) {
  NativePtr native(new Native(EventPath(name)));
  native->file = OpenAndHold(native->path);
  if (!native->file) {
    if (onlyOwn) return nullptr;
    throw std::system_error(EACCES, std::generic_category(), "event of another user");
  }
  void* mapping = mmap(nullptr, sizeof(std::uint32_t), PROT_READ | PROT_WRITE, MAP_SHARED, native->file.Get(), 0);
  if (mapping == MAP_FAILED) ThrowLastError("map event");
  native->word = static_cast<std::uint32_t*>(mapping);
  return native;
}

void NamedEvent::NativeDeleter::operator()(Native* native) const { delete native; }

void NamedEvent::Set() {
  native_->Word().store(1, std::memory_order_release);
  syscall(SYS_futex, native_->word, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void NamedEvent::Reset() { native_->Word().store(0, std::memory_order_release); }

bool NamedEvent::Wait(std::uint32_t milliseconds) const {
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (native_->Word().load(std::memory_order_acquire) == 0) {
    timespec timeout{};
    if (milliseconds != kWaitForever) {
      const auto left = deadline - Clock::now();
      if (left <= Clock::duration::zero()) return false;
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
      timeout.tv_sec = static_cast<time_t>(seconds.count());
      timeout.tv_nsec = static_cast<long>(std::chrono::nanoseconds(left - seconds).count());
    }
    // Returns at once if the word is no longer 0; wake-ups, signals and
    // time-outs all go back to the check above.
    syscall(SYS_futex, native_->word, FUTEX_WAIT, 0, milliseconds == kWaitForever ? nullptr : &timeout, nullptr, 0);
  }
  return true;
}

}  // namespace platform
