// The squatter on Linux, where another user's processes are what could
// take this user's names first: the objects are made open to everyone
// (mode 0644, as another user's could be found), and the window is a
// mailbox of the in-memory window system, which is how that system's
// dialogs take notices from other processes.
#include "tests/app/NameSquatter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "connection/WindowNotices.h"
#include "platform/posix/ObjectNames.h"
#include "platform/posix/UniqueFd.h"
#include "platform/ui/headless/WindowMailbox.h"

namespace orvex {
namespace {

constexpr mode_t kOpenToAll = 0644;

class HeldFile final : public Squat {
 public:
  HeldFile(platform::posix::UniqueFd fd, int (*unlink)(const char*), std::string name)
      : fd_(std::move(fd)), unlink_(unlink), name_(std::move(name)) {}
  ~HeldFile() override { unlink_(name_.c_str()); }

 private:
  platform::posix::UniqueFd fd_;
  int (*unlink_)(const char*);
  std::string name_;
};

class HeldMailbox final : public Squat {
 public:
  explicit HeldMailbox(std::unique_ptr<platform::headless::WindowMailbox> mailbox) : mailbox_(std::move(mailbox)) {}

 private:
  std::unique_ptr<platform::headless::WindowMailbox> mailbox_;
};

// Makes the file new (a squatter comes first), open to all whatever the
// umask, holding `bytes`, and holds it as the program's own holders do
// (platform/posix/NamedSharedMemory.cpp and NamedEvent.cpp: a lock on the
// open file of each kind), so that it does not look left over.
bool Fill(int fd, const void* bytes, std::size_t size) {
  struct flock shared {};
  shared.l_type = F_RDLCK;
  shared.l_whence = SEEK_SET;
  return fd >= 0 && fchmod(fd, kOpenToAll) == 0 && ftruncate(fd, static_cast<off_t>(size)) == 0 &&
         pwrite(fd, bytes, size, 0) == static_cast<ssize_t>(size) && fcntl(fd, F_OFD_SETLK, &shared) == 0 &&
         flock(fd, LOCK_SH) == 0;
}

}  // namespace

std::unique_ptr<Squat> SquatMarker(const std::u16string& markerName, std::int32_t window) {
  std::string objectName;
  if (!platform::posix::SharedMemoryObjectName(markerName, objectName)) return nullptr;
  const std::int32_t values[] = {window, static_cast<std::int32_t>(getpid())};
  platform::posix::UniqueFd fd(shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kOpenToAll));
  if (!Fill(fd.Get(), values, sizeof values)) return nullptr;
  return std::make_unique<HeldFile>(std::move(fd), shm_unlink, objectName);
}

std::unique_ptr<Squat> SquatEvent(const std::u16string& eventName, bool locked) {
  const auto path = platform::posix::EventFilePath(eventName);
  if (!path) return nullptr;
  const std::uint32_t set = 1;
  platform::posix::UniqueFd fd(open(path->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kOpenToAll));
  if (!Fill(fd.Get(), &set, sizeof set)) return nullptr;
  // Another user's file that this user may not open (root opens it all
  // the same, and then finds it is not its own).
  if (locked && fchmod(fd.Get(), 0) != 0) return nullptr;
  return std::make_unique<HeldFile>(std::move(fd), unlink, *path);
}

std::optional<SquatWindow> OpenSquatWindow(std::function<void()> noticed) {
  auto deliver = [noticed = std::move(noticed)](platform::ui::NoticeId notice) {
    if (notice == kShowRunningNotice) noticed();
  };
  // Handles far from those the in-memory window system gives out first.
  constexpr std::int32_t kFirstHandle = 0x5A000;
  constexpr int kAttempts = 1024;
  for (std::int32_t handle = kFirstHandle; handle < kFirstHandle + kAttempts; ++handle) {
    if (auto mailbox = platform::headless::WindowMailbox::Open(static_cast<std::uintptr_t>(handle), deliver))
      return SquatWindow{std::make_unique<HeldMailbox>(std::move(mailbox)), handle};
  }
  return std::nullopt;
}

void HoldUntil(const platform::NamedEvent& close) { close.Wait(platform::kWaitForever); }

}  // namespace orvex
