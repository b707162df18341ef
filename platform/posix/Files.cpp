#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/TempSibling.h"
#include "platform/posix/Errno.h"
#include "platform/posix/NativePath.h"
#include "platform/posix/UniqueFd.h"

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Creates a new temporary file beside `target`; only a name clash makes it
// try another name.
posix::UniqueFd CreateTempSibling(const std::u16string& target, mode_t mode, std::string& tempPath) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    tempPath = posix::NativePath(TempSiblingPath(target));
    posix::UniqueFd fd(open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd || errno != EEXIST) return fd;
  }
  return posix::UniqueFd();
}

}  // namespace

FileReadResult ReadWholeFile(const std::u16string& path, std::uint32_t maxLength, std::string& bytes) {
  bytes.clear();
  // Only a regular file is read. A FIFO, a device or a folder under the name
  // is passed over: opening a FIFO would wait for a writer, and a device may
  // never end. The type is checked before opening, and again on what was
  // opened (without waiting) in case the name changed in between.
  const std::string native = posix::NativePath(path);
  struct stat info {};
  if (stat(native.c_str(), &info) != 0) return FileReadResult::Failure(FileReadStep::Open, posix::Errno());
  if (!S_ISREG(info.st_mode)) return FileReadResult::Failure(FileReadStep::Type, 0);
  posix::UniqueFd file(open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return FileReadResult::Failure(FileReadStep::Open, posix::Errno());
  if (fstat(file.Get(), &info) != 0) return FileReadResult::Failure(FileReadStep::Type, posix::Errno());
  if (!S_ISREG(info.st_mode)) return FileReadResult::Failure(FileReadStep::Type, 0);
  if (info.st_size <= 0 || info.st_size > static_cast<off_t>(maxLength))
    return FileReadResult::Failure(FileReadStep::Length, 0);

  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(file.Get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const SystemErrorCode error = posix::Errno();
      bytes.clear();
      return FileReadResult::Failure(FileReadStep::Read, error);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes.empty() ? FileReadResult::Failure(FileReadStep::Length, 0) : FileReadResult::Success();
}

FileWriteResult ReplaceWholeFile(const std::u16string& path, std::string_view bytes, FileAccess access) {
  // Opened with these bits; the umask may narrow them further.
  const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
  std::string tempPath;
  posix::UniqueFd temp = CreateTempSibling(path, mode, tempPath);
  if (!temp) return {FileWriteStep::CreateTemporary, posix::Errno()};
  const bool written = WriteAll(temp.Get(), bytes) && fsync(temp.Get()) == 0;
  int error = written ? 0 : errno;
  if (close(temp.Release()) != 0 && error == 0) error = errno;
  FileWriteResult result;
  if (error != 0) {
    result = {FileWriteStep::Write, static_cast<SystemErrorCode>(error)};
  } else if (rename(tempPath.c_str(), posix::NativePath(path).c_str()) != 0) {
    result = {FileWriteStep::Replace, posix::Errno()};
  } else {
    return result;
  }
  unlink(tempPath.c_str());
  return result;
}

FileWriteResult DeleteFileIfPresent(const std::u16string& path) {
  if (unlink(posix::NativePath(path).c_str()) == 0 || errno == ENOENT || errno == ENOTDIR)
    return FileWriteResult::Success();
  return FileWriteResult::Failure(FileWriteStep::Delete, posix::Errno());
}

}  // namespace platform

namespace platform {

bool PathExists(const std::u16string& path) {
  struct stat info {};
  return stat(posix::NativePath(path).c_str(), &info) == 0;
}

}  // namespace platform
