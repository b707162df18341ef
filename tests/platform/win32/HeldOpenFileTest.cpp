// Replacing and reading a file that another program holds open for a
// moment, as virus scanners, the search indexer and backup software do.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Files.h"
#include "platform/win32/FileReplace.h"
#include "tests/support/TempFolder.h"
#include "tests/support/win32/HeldOpenFile.h"

namespace {

class HeldOpenFileTest : public testing::Test {
 protected:
  std::u16string PathOf(const std::u16string& name) const { return folder_.Wide() + u"\\" + name; }
  std::size_t FilesInFolder() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++count;
    return count;
  }

  TempFolder folder_;
};

TEST_F(HeldOpenFileTest, ReplaceWaitsForAFileHeldForAMoment) {
  folder_.Write("a.ovpn", "old");
  HeldOpenFile holder(folder_.Path() / "a.ovpn");
  ASSERT_TRUE(holder.Held());
  std::vector<std::uint32_t> pauses;
  // The holder lets go during the first pause: the first try failed.
  const platform::FileWriteResult result = platform::win32::ReplaceWholeFile(
      PathOf(u"a.ovpn"), "new", platform::FileAccess::FolderDefault, [&](std::uint32_t milliseconds) {
        pauses.push_back(milliseconds);
        holder.LetGo();
      });
  EXPECT_TRUE(result.Succeeded()) << result.error;
  EXPECT_EQ(pauses.size(), 1u) << "the held file did not keep the first try from replacing it";
  EXPECT_EQ(folder_.Read("a.ovpn"), "new");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(HeldOpenFileTest, ReplaceOfAFileHeldForLongerFailsAndLeavesItAsItWas) {
  folder_.Write("a.pass", "old");
  HeldOpenFile holder(folder_.Path() / "a.pass");
  ASSERT_TRUE(holder.Held());
  const platform::FileWriteResult result =
      platform::ReplaceWholeFile(PathOf(u"a.pass"), "new", platform::FileAccess::OwnerOnly);
  EXPECT_EQ(result.failedStep, platform::FileWriteStep::Replace);
  EXPECT_TRUE(result.error == ERROR_SHARING_VIOLATION || result.error == ERROR_ACCESS_DENIED) << result.error;
  holder.LetGo();
  EXPECT_EQ(folder_.Read("a.pass"), "old");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(HeldOpenFileTest, AFileHeldForReadingIsRead) {
  folder_.Write("a.ovpn", "content");
  HeldOpenFile holder(folder_.Path() / "a.ovpn");
  ASSERT_TRUE(holder.Held());
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(PathOf(u"a.ovpn"), 100, bytes).Succeeded());
  EXPECT_EQ(bytes, "content");
}

struct RetryCase {
  const char* name;
  std::vector<std::uint32_t> errors;  // what the tries give, in order; the last one again after that
  std::size_t tries;
  std::uint32_t result;
};

TEST(RetryWhileHeldOpen, RetriesOnlySharingViolationAndAccessDeniedForAboutASecond) {
  const std::size_t allTries = std::size(platform::win32::kHeldOpenPauses) + 1;
  const RetryCase cases[] = {
      {"SucceedsAtOnce", {ERROR_SUCCESS}, 1, ERROR_SUCCESS},
      {"SharingViolationThenSuccess",
       {ERROR_SHARING_VIOLATION, ERROR_SHARING_VIOLATION, ERROR_SUCCESS},
       3,
       ERROR_SUCCESS},
      {"AccessDeniedThenSuccess", {ERROR_ACCESS_DENIED, ERROR_SUCCESS}, 2, ERROR_SUCCESS},
      {"OtherErrorIsNotRetried", {ERROR_PATH_NOT_FOUND}, 1, ERROR_PATH_NOT_FOUND},
      {"AccessDeniedThenOtherError", {ERROR_ACCESS_DENIED, ERROR_DISK_FULL}, 2, ERROR_DISK_FULL},
      {"HeldForLonger", {ERROR_SHARING_VIOLATION}, allTries, ERROR_SHARING_VIOLATION},
  };
  for (const RetryCase& row : cases) {
    std::size_t tries = 0;
    std::uint32_t paused = 0;
    const std::uint32_t result =
        platform::win32::RetryWhileHeldOpen([&] { return row.errors[std::min(tries++, row.errors.size() - 1)]; },
                                            [&](std::uint32_t milliseconds) { paused += milliseconds; });
    EXPECT_EQ(result, row.result) << row.name;
    EXPECT_EQ(tries, row.tries) << row.name;
    if (row.tries == allTries) {
      EXPECT_GE(paused, 800u) << row.name;
      EXPECT_LE(paused, 1500u) << row.name;
    }
  }
}

}  // namespace
