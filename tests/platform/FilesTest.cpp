#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ProgramFolder.h"
#include "tests/support/TempFolder.h"

namespace {

class ReadWholeFileTest : public testing::Test {
 protected:
  std::u16string PathOf(const std::u16string& name) const { return folder_.Wide() + u"\\" + name; }

  TempFolder folder_;
};

TEST_F(ReadWholeFileTest, ReadsEveryByteOfAFileUpToTheLimit) {
  const std::string content("ab\0\r\n\xFF", 6);
  folder_.Write("exact.bin", content);
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(PathOf(u"exact.bin"), 6, bytes));
  EXPECT_EQ(bytes, content);
}

TEST_F(ReadWholeFileTest, RefusesFilesItMustNotRead) {
  folder_.Write("empty.bin", "");
  folder_.Write("long.bin", "1234567");
  std::filesystem::create_directory(folder_.Path() / "folder");
  for (const std::u16string name : {u"missing.bin", u"empty.bin", u"long.bin", u"folder"}) {
    std::string bytes = "stale";
    EXPECT_FALSE(platform::ReadWholeFile(PathOf(name), 6, bytes)) << std::filesystem::path(name).string();
    EXPECT_TRUE(bytes.empty());
  }
}

TEST_F(ReadWholeFileTest, BackslashSeparatesFolders) {
  std::filesystem::create_directory(folder_.Path() / "sub");
  folder_.Write("sub/inner.txt", "inner");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(folder_.Wide() + u"\\sub\\inner.txt", 100, bytes));
  EXPECT_EQ(bytes, "inner");
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
  const std::u16string folder = platform::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), u'\\');
  EXPECT_NE(folder.back(), u'/');
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder)))
    found = found || entry.path().filename().string().starts_with("platform_tests");
  EXPECT_TRUE(found);
}

}  // namespace
