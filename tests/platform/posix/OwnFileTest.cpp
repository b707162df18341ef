// On Linux any user may create a file in /dev/shm under one of this user's
// object names: only a file of this user that nobody else may open is this
// program's own.
#include "platform/posix/OwnFile.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <system_error>

#include "platform/NamedEvent.h"
#include "platform/NamedSharedMemory.h"
#include "platform/posix/ObjectNames.h"
#include "platform/posix/UniqueFd.h"
#include "tests/support/NamedCase.h"
#include "tests/support/UniqueName.h"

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
                                         FileCase{{"OwnReadOnly"}, kSelf, 0400, false},
                                         FileCase{{"OwnLockedUp"}, kSelf, 0000, false},
                                         FileCase{{"OwnReadableByGroup"}, kSelf, 0640, false},
                                         FileCase{{"OwnWritableByOthers"}, kSelf, 0602, false},
                                         FileCase{{"OtherUsersPrivate"}, kSelf + 1, 0600, false},
                                         FileCase{{"OtherUsersOpenToAll"}, kSelf + 1, 0666, false},
                                         FileCase{{"RootsPrivate"}, 0, 0600, false}),
                         CaseName());

// A file open to all under one of this user's names stands for another
// user's: the services leave it exactly as they found it.
class ForeignObjectFile : public testing::Test {
 protected:
  // Opens `fd` up to all and writes `value` into it.
  static UniqueFd Plant(UniqueFd fd, std::uint32_t value) {
    EXPECT_TRUE(fd);
    EXPECT_EQ(fchmod(fd.Get(), 0644), 0);
    EXPECT_EQ(pwrite(fd.Get(), &value, sizeof value, 0), static_cast<ssize_t>(sizeof value));
    return fd;
  }
  static std::uint32_t Held(int fd) {
    std::uint32_t value = 0;
    EXPECT_EQ(pread(fd, &value, sizeof value, 0), static_cast<ssize_t>(sizeof value));
    return value;
  }

  const std::u16string name_ = UniqueWideName("foreign");
};

TEST_F(ForeignObjectFile, EventIsRefusedAndItsOwnerGetsAFreshName) {
  const std::string path = *EventFilePath(name_);
  const UniqueFd planted = Plant(UniqueFd(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600)), 1);
  EXPECT_THROW(NamedEvent{name_}, std::system_error);
  const auto own = NamedEvent::CreateOwn(name_);
  EXPECT_TRUE(own->Name().starts_with(name_ + u"."));
  EXPECT_FALSE(own->Wait(0));
  EXPECT_EQ(Held(planted.Get()), 1u);
  unlink(path.c_str());
}

TEST_F(ForeignObjectFile, SharedMemoryIsUntrusted) {
  std::string objectName;
  ASSERT_TRUE(SharedMemoryObjectName(name_, objectName));
  const UniqueFd planted =
      Plant(UniqueFd(shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600)), 0xFFFFFFFFu);
  NamedSharedMemory memory;
  EXPECT_EQ(memory.Create(name_, 8), SharedMemoryOpening::Untrusted);
  EXPECT_FALSE(memory.IsOpen());
  EXPECT_EQ(Held(planted.Get()), 0xFFFFFFFFu);
  shm_unlink(objectName.c_str());
}

}  // namespace

}  // namespace platform::posix
