#include "platform/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProgramFolder.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/SystemCodes.h"
#include "tests/support/TempFolder.h"

namespace {

class ReadWholeFileTest : public testing::Test {
 protected:
  // The name may hold backslashes itself, as in "missing\\inner.bin", to reach below the scratch
  // folder.
  std::u16string PathOf(const std::u16string& name) const { return folder_.Wide() + u"\\" + name; }

  TempFolder folder_;
};

TEST_F(ReadWholeFileTest, ReadsEveryByteOfAFileUpToTheLimit) {
  // The explicit length keeps the bytes from the NUL on; without it the string would end after
  // "ab".
  const std::string content("ab\0\r\n\xFF", 6);
  folder_.Write("exact.bin", content);
  std::string bytes;
  // The limit equals the file's 6 bytes, so this pins the limit as inclusive.
  ASSERT_TRUE(platform::ReadWholeFile(PathOf(u"exact.bin"), 6, bytes).Succeeded());
  EXPECT_EQ(bytes, content);
}

TEST_F(ReadWholeFileTest, RefusesFilesItMustNotReadNamingTheStep) {
  folder_.Write("empty.bin", "");
  folder_.Write("long.bin", "1234567");
  std::filesystem::create_directory(folder_.Path() / "folder");
  // All rows are read with a limit of 6, so long.bin with 7 bytes is one too many. Error 0 marks a
  // refusal by the function's own rule, where no system call failed; an empty file is refused that
  // way as well.
  const struct {
    const char16_t* name;
    platform::FileReadStep step;
    platform::SystemErrorCode error;
  } cases[] = {
      {u"missing.bin", platform::FileReadStep::Open, platform::kErrorFileNotFound},
      {u"missing\\inner.bin", platform::FileReadStep::Open, system_codes::kPathNotFound},
      {u"empty.bin", platform::FileReadStep::Length, 0},
      {u"long.bin", platform::FileReadStep::Length, 0},
      {u"folder", platform::FileReadStep::Type, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::filesystem::path(row.name).string());
    // Starts non-empty to prove that a failed read clears the caller's buffer instead of leaving
    // old bytes in it.
    std::string bytes = "stale";
    const platform::FileReadResult read = platform::ReadWholeFile(PathOf(row.name), 6, bytes);
    EXPECT_EQ(read.failedStep, row.step);
    EXPECT_EQ(read.error, row.error);
    EXPECT_TRUE(bytes.empty());
  }
}

TEST_F(ReadWholeFileTest, BackslashSeparatesFolders) {
  // Set up with std::filesystem, so the backslashes in the path below must be understood even
  // where the system's own separator is a slash.
  std::filesystem::create_directory(folder_.Path() / "sub");
  folder_.Write("sub/inner.txt", "inner");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(folder_.Wide() + u"\\sub\\inner.txt", 100, bytes).Succeeded());
  EXPECT_EQ(bytes, "inner");
}

class ReplaceWholeFileTest : public ReadWholeFileTest {
 protected:
  // Everything in the folder, so a left-over temporary file shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so they are sorted before being
    // compared with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

using DeleteFileIfPresentTest = ReadWholeFileTest;

TEST_F(ReplaceWholeFileTest, CreatesTheFileWithExactlyTheBytes) {
  const std::string content("#Orvex\r\n\0\xE9", 10);
  ASSERT_TRUE(
      platform::ReplaceWholeFile(PathOf(u"new.ovpn"), content, platform::FileAccess::FolderDefault).Succeeded());
  EXPECT_EQ(folder_.Read("new.ovpn"), content);
  EXPECT_EQ(Names(), std::vector<std::string>{"new.ovpn"});
}

TEST_F(ReplaceWholeFileTest, PutsANewFileInPlaceOfTheOld) {
  const auto file = folder_.Write("a.ovpn", "old content that is longer");
  const auto witness = folder_.Path() / "witness";
  // The hard link is a second name for the old file. Had the replacement written into that file,
  // the new bytes would show under this name too.
  std::filesystem::create_hard_link(file, witness);
  ASSERT_TRUE(platform::ReplaceWholeFile(PathOf(u"a.ovpn"), "new", platform::FileAccess::FolderDefault).Succeeded());
  EXPECT_EQ(folder_.Read("a.ovpn"), "new");
  // The old file was never opened for writing: it is whole under its other name.
  EXPECT_EQ(folder_.Read("witness"), "old content that is longer");
  EXPECT_FALSE(std::filesystem::equivalent(file, witness));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.ovpn", "witness"}));
}

TEST_F(ReplaceWholeFileTest, EmptyContentGivesAnEmptyFile) {
  folder_.Write("a.pass", "secret");
  // Empty content is valid for writing, although ReadWholeFile refuses the empty file that
  // results.
  ASSERT_TRUE(platform::ReplaceWholeFile(PathOf(u"a.pass"), "", platform::FileAccess::OwnerOnly).Succeeded());
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "a.pass"));
  EXPECT_EQ(std::filesystem::file_size(folder_.Path() / "a.pass"), 0u);
}

TEST_F(ReplaceWholeFileTest, FailureLeavesWhatWasThereAndNoTemporaryFile) {
  // A folder that holds a file cannot give way to a file, so the write gets as far as the last
  // step. The temporary file exists by then and has to be removed again.
  std::filesystem::create_directory(folder_.Path() / "taken.ovpn");
  folder_.Write("taken.ovpn/inside", "kept");
  const platform::FileWriteResult taken =
      platform::ReplaceWholeFile(PathOf(u"taken.ovpn"), "new", platform::FileAccess::FolderDefault);
  EXPECT_EQ(taken.failedStep, platform::FileWriteStep::Replace);
  EXPECT_NE(taken.error, 0u);
  EXPECT_EQ(folder_.Read("taken.ovpn/inside"), "kept");
  // Here the write stops at its first step, as nothing can be created in a missing folder. The
  // listing below covers both failures.
  const platform::FileWriteResult missing =
      platform::ReplaceWholeFile(PathOf(u"missing\\a.ovpn"), "new", platform::FileAccess::FolderDefault);
  EXPECT_EQ(missing.failedStep, platform::FileWriteStep::CreateTemporary);
  EXPECT_NE(missing.error, 0u);
  EXPECT_EQ(Names(), std::vector<std::string>{"taken.ovpn"});
}

TEST_F(ReplaceWholeFileTest, OwnerOnlyFileIsReadableByItsOwnerAlone) {
  folder_.Write("a.pass", "old");
  ASSERT_TRUE(platform::ReplaceWholeFile(PathOf(u"a.pass"), "alice\r\nsecret\r\n", platform::FileAccess::OwnerOnly)
                  .Succeeded());
  EXPECT_TRUE(OnlyOwnerMayRead(folder_.Path() / "a.pass"));
  EXPECT_EQ(folder_.Read("a.pass"), "alice\r\nsecret\r\n");
}

TEST_F(ReplaceWholeFileTest, FolderDefaultFileIsNotRestricted) {
  // Must live until the file is created: under a creation mask such as 077 every new file would be
  // owner-only, and the expectation below would fail.
  const UsualFileCreationMask usual;
  ASSERT_TRUE(platform::ReplaceWholeFile(PathOf(u"a.ovpn"), "x", platform::FileAccess::FolderDefault).Succeeded());
  EXPECT_FALSE(OnlyOwnerMayRead(folder_.Path() / "a.ovpn"));
}

TEST_F(DeleteFileIfPresentTest, CountsAnAbsentFileAsDeleted) {
  folder_.Write("a.pass", "x");
  EXPECT_TRUE(platform::DeleteFileIfPresent(PathOf(u"a.pass")).Succeeded());
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "a.pass"));
  // The second call finds no file, and the next one not even a folder; both count as success.
  EXPECT_TRUE(platform::DeleteFileIfPresent(PathOf(u"a.pass")).Succeeded());
  EXPECT_TRUE(platform::DeleteFileIfPresent(PathOf(u"no folder\\a.pass")).Succeeded());
}

TEST_F(DeleteFileIfPresentTest, DeletesAReadOnlyFile) {
  // As a file copied from a ZIP archive or a CD arrives.
  const auto file = folder_.Write("a.ovpn", "x");
  std::filesystem::permissions(
      file,
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
      std::filesystem::perm_options::remove);
  ASSERT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
  const platform::FileWriteResult deleted = platform::DeleteFileIfPresent(PathOf(u"a.ovpn"));
  EXPECT_TRUE(deleted.Succeeded()) << deleted.error;
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DeleteFileIfPresentTest, FailsOnWhatItCannotDelete) {
  // Even an empty folder is not removed, and the error is the one for a folder deleted as a file.
  std::filesystem::create_directory(folder_.Path() / "a.ovpn");
  const platform::FileWriteResult deleted = platform::DeleteFileIfPresent(PathOf(u"a.ovpn"));
  EXPECT_EQ(deleted.failedStep, platform::FileWriteStep::Delete);
  EXPECT_EQ(deleted.error, system_codes::kFolderDeletedAsFile);
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "a.ovpn"));
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
  const std::u16string folder = platform::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  // No separator at the end, so a caller can append a backslash and a name.
  EXPECT_NE(folder.back(), u'\\');
  EXPECT_NE(folder.back(), u'/');
  bool found = false;
  // Matched by prefix, since the program's file name may carry an extension.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder)))
    found = found || entry.path().filename().string().starts_with("platform_tests");
  EXPECT_TRUE(found);
}

}  // namespace
