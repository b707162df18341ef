// On Linux any user may create a file in /dev/shm under one of this user's
// object names: only a file of this user that nobody else may open is this
// program's own.
#include "platform/posix/OwnFile.h"

#include <gtest/gtest.h>

#include "tests/support/NamedCase.h"

namespace platform::posix {

namespace {

constexpr uid_t kSelf = 1000;

struct FileCase : NamedCase {
  uid_t owner;
  mode_t mode;
  bool own;
};

class OwnPrivateFileCase : public testing::TestWithParam<FileCase> {};

TEST_P(OwnPrivateFileCase, OnlyThisUsersAndForItAlone) {
  struct stat status {};
  status.st_uid = GetParam().owner;
  status.st_mode = S_IFREG | GetParam().mode;
  EXPECT_EQ(IsOwnPrivateFile(status, kSelf), GetParam().own);
}

INSTANTIATE_TEST_SUITE_P(ObjectFiles, OwnPrivateFileCase,
                         testing::Values(FileCase{{"OwnReadWrite"}, kSelf, 0600, true},
                                         FileCase{{"OwnReadOnly"}, kSelf, 0400, true},
                                         FileCase{{"OwnReadableByGroup"}, kSelf, 0640, false},
                                         FileCase{{"OwnWritableByOthers"}, kSelf, 0602, false},
                                         FileCase{{"OtherUsersPrivate"}, kSelf + 1, 0600, false},
                                         FileCase{{"OtherUsersOpenToAll"}, kSelf + 1, 0666, false},
                                         FileCase{{"RootsPrivate"}, 0, 0600, false}),
                         CaseName());

}  // namespace

}  // namespace platform::posix
