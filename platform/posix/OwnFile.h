#pragma once
// Whether a file that stands for a named object (in /dev/shm, where every
// user may create any name) was made by this user for itself, as the
// services make theirs: owned by the effective user, readable and writable
// by that user and by nobody else. Another user's file under one of this
// user's names, or one opened up to others or locked up, is not relied on:
// whoever made it so could change what it holds.
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

inline bool IsOwnPrivateFile(const struct stat& status, uid_t self) {
  return status.st_uid == self && (status.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) == (S_IRUSR | S_IWUSR);
}

inline bool IsOwnPrivateFile(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && IsOwnPrivateFile(status, geteuid());
}

}  // namespace platform::posix
