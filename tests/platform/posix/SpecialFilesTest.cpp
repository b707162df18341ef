// Only regular files are read: a FIFO would make an open or a read wait for a
// writer that never comes, and a device may give bytes without end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"
#include "tests/support/posix/Fifo.h"

namespace {

struct SpecialCase : NamedCase {
  std::string path;  // inside the test folder unless it starts with '/'
};

class ReadWholeFileSpecial : public testing::TestWithParam<SpecialCase> {
 protected:
  // A failed assertion here keeps the test body from running, so no case goes on without its FIFO.
  void SetUp() override {
    ASSERT_TRUE(MakeFifo(folder_.Path() / "fifo"));
    std::filesystem::create_symlink(folder_.Path() / "fifo", folder_.Path() / "link-to-fifo");
    std::filesystem::create_symlink("/dev/zero", folder_.Path() / "link-to-zero");
  }
  // Absolute names reach the real devices; the others are entries made in SetUp.
  std::filesystem::path PathOf(const std::string& name) const {
    return name.starts_with('/') ? std::filesystem::path(name) : folder_.Path() / name;
  }

  TempFolder folder_;
};

// Both outputs start with values a refusal must not leave, Success and "stale", so the call has to
// set the result and clear the bytes itself.
TEST_P(ReadWholeFileSpecial, IsPassedOverWithoutWaiting) {
  const std::filesystem::path path = PathOf(GetParam().path);
  platform::FileReadResult read = platform::FileReadResult::Success();
  std::string bytes = "stale";
  EXPECT_TRUE(FinishesWithoutAWriter({folder_.Path() / "fifo"},
                                     [&] { read = platform::ReadWholeFile(path.u16string(), 1 << 20, bytes); }));
  // The step matters: an endless device must be refused for its type, not for passing the limit of
  // 1 << 20 bytes.
  EXPECT_EQ(read.failedStep, platform::FileReadStep::Type);
  EXPECT_TRUE(bytes.empty());
}

// /dev/null would end at once when read, yet it is refused too: the type decides, not whether a
// read would finish.
INSTANTIATE_TEST_SUITE_P(Entries, ReadWholeFileSpecial,
                         testing::Values(SpecialCase{{"Fifo"}, "fifo"}, SpecialCase{{"LinkToAFifo"}, "link-to-fifo"},
                                         SpecialCase{{"EndlessDevice"}, "/dev/zero"},
                                         SpecialCase{{"LinkToAnEndlessDevice"}, "link-to-zero"},
                                         SpecialCase{{"EmptyDevice"}, "/dev/null"}),
                         CaseName());

// Links are followed, so it is the target's type that counts.
TEST(ReadWholeFileLink, ALinkToARegularFileIsRead) {
  TempFolder folder;
  folder.Write("real.txt", "content");
  std::filesystem::create_symlink(folder.Path() / "real.txt", folder.Path() / "link.txt");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile((folder.Path() / "link.txt").u16string(), 100, bytes).Succeeded());
  EXPECT_EQ(bytes, "content");
}

}  // namespace
