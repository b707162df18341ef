#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/NativePath.h"
#include "platform/posix/UniqueFd.h"

namespace platform {

bool ReadWholeFile(const std::u16string& path, std::uint32_t maxLength, std::string& bytes) {
  bytes.clear();
  posix::UniqueFd file(open(posix::NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return false;
  struct stat info {};
  if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_size <= 0 || info.st_size > static_cast<off_t>(maxLength)) return false;

  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(file.Get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return !bytes.empty();
}

}  // namespace platform

namespace platform {

bool PathExists(const std::u16string& path) {
  struct stat info {};
  return stat(posix::NativePath(path).c_str(), &info) == 0;
}

}  // namespace platform
