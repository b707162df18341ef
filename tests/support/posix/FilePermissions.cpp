/*
 * Checks that a file belongs to the real user and is closed to everyone else, and holds the
 * process-wide creation mask at 022 while an object lives.
 */
#include "tests/support/FilePermissions.h"

#include <sys/stat.h>
#include <unistd.h>

testing::AssertionResult OnlyOwnerMayRead(const std::filesystem::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return testing::AssertionFailure() << file << " cannot be examined";
  if (info.st_uid != getuid()) return testing::AssertionFailure() << file << " belongs to uid " << info.st_uid;
  // 077 covers write and execute bits too: 0600 passes, 0640 leaves 040 and fails.
  if ((info.st_mode & 077) != 0)
    return testing::AssertionFailure() << file << " has mode " << std::oct << (info.st_mode & 0777);
  return testing::AssertionSuccess();
}

UsualFileCreationMask::UsualFileCreationMask() : saved_(umask(022)) {}

UsualFileCreationMask::~UsualFileCreationMask() { umask(static_cast<mode_t>(saved_)); }
