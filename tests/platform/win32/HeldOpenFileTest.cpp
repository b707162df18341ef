// Replacing, deleting and reading a file that another program holds open:
// for a moment, as virus scanners, the search indexer and backup software
// do, or with delete sharing, as a reader does. The rename with POSIX
// semantics is taken out of the replace in some cases, so that its
// fallback and its retries show wherever the tests run (wine has no such
// rename).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/win32/FileChanges.h"
#include "tests/support/TempFolder.h"
#include "tests/support/win32/HeldOpenFile.h"

namespace {

class HeldOpenFileTest : public testing::Test {
 protected:
  std::u16string PathOf(const std::u16string& name) const { return folder_.Wide() + u"\\" + name; }
  // Counts the entries so that a test can tell whether a replacement left an extra file beside the
  // one it was writing.
  std::size_t FilesInFolder() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++count;
    return count;
  }

  std::filesystem::path FilePath(const char* name) const { return folder_.Path() / name; }
  // The POSIX-semantics rename, or `rename` in its place, with the pauses
  // recorded; the holder, when given, lets go in the first pause.
  platform::win32::FileChangeSteps Steps(HeldOpenFile* letGoInFirstPause,
                                         std::function<std::uint32_t(HANDLE, const std::u16string&)> rename =
                                             platform::win32::RenameOverWithPosixSemantics) {
    return {[this, letGoInFirstPause](std::uint32_t milliseconds) {
              pauses_.push_back(milliseconds);
              if (letGoInFirstPause) letGoInFirstPause->LetGo();
            },
            std::move(rename)};
  }
  bool ReadOnly(const char* name) const {
    return GetFileAttributesW(FilePath(name).wstring().c_str()) & FILE_ATTRIBUTE_READONLY;
  }

  TempFolder folder_;
  std::vector<std::uint32_t> pauses_;
};

// Whether this system renames with POSIX semantics in the test's folder.
bool PosixRenameOffered(const TempFolder& folder) {
  folder.Write("probe.new", "x");
  platform::win32::UniqueHandle probe(CreateFileW((folder.Path() / "probe.new").wstring().c_str(), DELETE, 0, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  const std::uint32_t error =
      platform::win32::RenameOverWithPosixSemantics(probe.Get(), (folder.Path() / "probe").u16string());
  probe.Reset();
  std::filesystem::remove(folder.Path() / "probe.new");
  std::filesystem::remove(folder.Path() / "probe");
  EXPECT_TRUE(error == ERROR_SUCCESS || platform::win32::PosixRenameRefused(error)) << error;
  return error == ERROR_SUCCESS;
}

TEST_F(HeldOpenFileTest, ReplaceWaitsForAFileHeldForAMoment) {
  folder_.Write("a.ovpn", "old");
  HeldOpenFile holder(FilePath("a.ovpn"));
  ASSERT_TRUE(holder.Held());
  // The holder lets go during the first pause: the first try failed.
  const platform::FileWriteResult result =
      platform::win32::ReplaceWholeFile(PathOf(u"a.ovpn"), "new", platform::FileAccess::FolderDefault, Steps(&holder));
  EXPECT_TRUE(result.Succeeded()) << result.error;
  EXPECT_EQ(pauses_.size(), 1u) << "the held file did not keep the first try from replacing it";
  EXPECT_EQ(folder_.Read("a.ovpn"), "new");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(HeldOpenFileTest, AFileHeldWithDeleteSharingIsReplacedWhereThePosixRenameIsOffered) {
  const bool offered = PosixRenameOffered(folder_);
  folder_.Write("a.ovpn", "old");
  HeldOpenFile reader(FilePath("a.ovpn"), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_TRUE(reader.Held());
  const platform::FileWriteResult result =
      platform::win32::ReplaceWholeFile(PathOf(u"a.ovpn"), "new", platform::FileAccess::FolderDefault, Steps(nullptr));
  if (offered) {
    EXPECT_TRUE(result.Succeeded()) << result.error;
    EXPECT_TRUE(pauses_.empty());
    EXPECT_EQ(reader.Content(), "old") << "the reader's handle reads the file it opened";
    EXPECT_EQ(folder_.Read("a.ovpn"), "new");
  } else {
    // The rename by name: any open handle of the old file refuses it.
    EXPECT_EQ(result.failedStep, platform::FileWriteStep::Replace);
    EXPECT_EQ(result.error, static_cast<platform::SystemErrorCode>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(pauses_.size(), std::size(platform::win32::kHeldOpenPauses));
    reader.LetGo();
    EXPECT_EQ(folder_.Read("a.ovpn"), "old");
  }
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(HeldOpenFileTest, WhereThePosixRenameIsRefusedTheRenameByNameTakesOverWithItsWait) {
  for (const std::uint32_t refusal : {ERROR_INVALID_PARAMETER, ERROR_NOT_SUPPORTED, ERROR_INVALID_FUNCTION}) {
    SCOPED_TRACE(refusal);
    pauses_.clear();
    folder_.Write("a.ovpn", "old");
    HeldOpenFile holder(FilePath("a.ovpn"));
    ASSERT_TRUE(holder.Held());
    int renames = 0;
    const platform::FileWriteResult result =
        platform::win32::ReplaceWholeFile(PathOf(u"a.ovpn"), "new", platform::FileAccess::FolderDefault,
                                          Steps(&holder, [&](HANDLE, const std::u16string&) {
                                            ++renames;
                                            return refusal;
                                          }));
    EXPECT_TRUE(result.Succeeded()) << result.error;
    EXPECT_EQ(renames, 1) << "a refusal is not tried again";
    EXPECT_EQ(pauses_.size(), 1u) << "the held file did not keep the rename by name waiting";
    EXPECT_EQ(folder_.Read("a.ovpn"), "new");
    EXPECT_EQ(FilesInFolder(), 1u);
  }
}

TEST_F(HeldOpenFileTest, APosixRenameKeptWaitingIsTriedAgain) {
  folder_.Write("a.pass", "old");
  int renames = 0;
  const platform::FileWriteResult result =
      platform::win32::ReplaceWholeFile(PathOf(u"a.pass"), "new", platform::FileAccess::OwnerOnly,
                                        Steps(nullptr, [&](HANDLE file, const std::u16string& target) -> std::uint32_t {
                                          if (++renames < 3) return ERROR_SHARING_VIOLATION;
                                          return platform::win32::RenameOverWithPosixSemantics(file, target);
                                        }));
  EXPECT_TRUE(result.Succeeded()) << result.error;
  EXPECT_EQ(renames, 3);
  EXPECT_EQ(pauses_.size(), 2u);
  EXPECT_EQ(folder_.Read("a.pass"), "new");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(HeldOpenFileTest, APosixRenameThatFailsLeavesTheOldFileAndNoTemporaryFile) {
  folder_.Write("a.ovpn", "old");
  const platform::FileWriteResult result = platform::win32::ReplaceWholeFile(
      PathOf(u"a.ovpn"), "new", platform::FileAccess::FolderDefault,
      Steps(nullptr, [](HANDLE, const std::u16string&) -> std::uint32_t { return ERROR_DISK_FULL; }));
  EXPECT_EQ(result.failedStep, platform::FileWriteStep::Replace);
  EXPECT_EQ(result.error, static_cast<platform::SystemErrorCode>(ERROR_DISK_FULL));
  EXPECT_TRUE(pauses_.empty());
  EXPECT_EQ(folder_.Read("a.ovpn"), "old") << "a failed rename is no refusal: nothing else may replace the file";
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(HeldOpenFileTest, DeleteWaitsForAReadOnlyFileHeldForAMoment) {
  folder_.Write("a.ovpn", "old");
  ASSERT_TRUE(SetFileAttributesW(FilePath("a.ovpn").wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  HeldOpenFile holder(FilePath("a.ovpn"));
  ASSERT_TRUE(holder.Held());
  const platform::FileWriteResult result =
      platform::win32::DeleteFileIfPresent(PathOf(u"a.ovpn"), [&](std::uint32_t milliseconds) {
        pauses_.push_back(milliseconds);
        holder.LetGo();
      });
  EXPECT_TRUE(result.Succeeded()) << result.error;
  EXPECT_EQ(pauses_.size(), 1u) << "the held file did not keep the first try from deleting it";
  EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(HeldOpenFileTest, AReadOnlyFileThatCannotBeDeletedStaysReadOnly) {
  folder_.Write("a.pass", "old");
  ASSERT_TRUE(SetFileAttributesW(FilePath("a.pass").wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  HeldOpenFile holder(FilePath("a.pass"));
  ASSERT_TRUE(holder.Held());
  const platform::FileWriteResult result = platform::win32::DeleteFileIfPresent(
      PathOf(u"a.pass"), [&](std::uint32_t milliseconds) { pauses_.push_back(milliseconds); });
  EXPECT_EQ(result.failedStep, platform::FileWriteStep::Delete);
  EXPECT_TRUE(result.error == ERROR_SHARING_VIOLATION || result.error == ERROR_ACCESS_DENIED) << result.error;
  EXPECT_EQ(pauses_.size(), std::size(platform::win32::kHeldOpenPauses));
  holder.LetGo();
  EXPECT_TRUE(ReadOnly("a.pass"));
  EXPECT_EQ(folder_.Read("a.pass"), "old");
}

// No pause function is passed here, so the holder outlasts the full series of tries. The old
// content must survive and no extra file may stay behind.
TEST_F(HeldOpenFileTest, ReplaceOfAFileHeldForLongerFailsAndLeavesItAsItWas) {
  folder_.Write("a.pass", "old");
  HeldOpenFile holder(folder_.Path() / "a.pass");
  ASSERT_TRUE(holder.Held());
  const platform::FileWriteResult result =
      platform::ReplaceWholeFile(PathOf(u"a.pass"), "new", platform::FileAccess::OwnerOnly);
  EXPECT_EQ(result.failedStep, platform::FileWriteStep::Replace);
  EXPECT_TRUE(result.error == ERROR_SHARING_VIOLATION || result.error == ERROR_ACCESS_DENIED) << result.error;
  // The holder must let go before the content is read back, so that the check does not depend on
  // how the file was held.
  holder.LetGo();
  EXPECT_EQ(folder_.Read("a.pass"), "old");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(HeldOpenFileTest, AFileHeldForReadingIsRead) {
  folder_.Write("a.ovpn", "content");
  HeldOpenFile holder(folder_.Path() / "a.ovpn");
  ASSERT_TRUE(holder.Held());
  std::string bytes;
  // The 100 is the size limit for reading, well above the 7 bytes of the content.
  EXPECT_TRUE(platform::ReadWholeFile(PathOf(u"a.ovpn"), 100, bytes).Succeeded());
  EXPECT_EQ(bytes, "content");
}

TEST(PosixRenameRefused, OnlyTheSystemsRefusalsOfTheRenameLetTheRenameByNameTakeOver) {
  const struct {
    std::uint32_t error;
    bool refused;
  } cases[] = {
      {ERROR_INVALID_PARAMETER, true},  // an unknown information class: before Windows 10 1607
      {ERROR_NOT_SUPPORTED, true},      // FAT and other volumes without it
      {ERROR_INVALID_FUNCTION, true},   // a file system that takes no such request
      {ERROR_SUCCESS, false},          {ERROR_SHARING_VIOLATION, false}, {ERROR_ACCESS_DENIED, false},
      {ERROR_DISK_FULL, false},        {ERROR_PATH_NOT_FOUND, false},
  };
  for (const auto& row : cases) EXPECT_EQ(platform::win32::PosixRenameRefused(row.error), row.refused) << row.error;
}

struct RetryCase {
  const char* name;
  std::vector<std::uint32_t> errors;  // what the tries give, in order; the last one again after that
  // How often the operation must be called, counting the first try.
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
