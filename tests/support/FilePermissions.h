#pragma once
// Checks who may open a file: for files that hold secrets.
#include <gtest/gtest.h>

#include <filesystem>

// Success when only the file's owner (and, on Windows, administrators and
// the system account) may read it; otherwise the message says who else may.
testing::AssertionResult OnlyOwnerMayRead(const std::filesystem::path& file);

// For its lifetime, files this process makes get the permissions a user's
// files usually get (on Linux, umask 022: readable by everybody), whatever
// the umask the tests were started with, so that a check that a file is
// not restricted does not depend on it.
class UsualFileCreationMask {
 public:
  UsualFileCreationMask();
  ~UsualFileCreationMask();
  UsualFileCreationMask(const UsualFileCreationMask&) = delete;
  UsualFileCreationMask& operator=(const UsualFileCreationMask&) = delete;

 private:
  unsigned saved_ = 0;
};
