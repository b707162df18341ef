#include "platform/ScriptProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::StartResult;

// Runs each test in a scratch folder as the current folder, and goes back
// before the folder is removed.
class InScratchFolder : public testing::Test {
 protected:
  InScratchFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.Path()); }
  ~InScratchFolder() override { std::filesystem::current_path(previous_); }

  TempFolder folder_;

 private:
  std::filesystem::path previous_;
};

using PathExistsTest = InScratchFolder;

TEST_F(PathExistsTest, FilesAndFoldersExist) {
  folder_.Write("driver.bat", "echo\r\n");
  std::filesystem::create_directory(folder_.Path() / "sub");
  EXPECT_TRUE(platform::PathExists(folder_.Wide() + u"\\driver.bat"));
  EXPECT_TRUE(platform::PathExists(folder_.Wide() + u"\\sub"));
  EXPECT_FALSE(platform::PathExists(folder_.Wide() + u"\\missing.bat"));
  EXPECT_FALSE(platform::PathExists(folder_.Wide() + u"\\missing\\driver.bat"));
}

TEST_F(PathExistsTest, RelativePathsStartAtTheCurrentFolder) {
  std::filesystem::create_directory(folder_.Path() / "sub");
  folder_.Write("sub/driver.bat", "echo\r\n");
  EXPECT_TRUE(platform::PathExists(u".\\sub\\driver.bat"));
  EXPECT_TRUE(platform::PathExists(u"sub\\driver.bat"));
  EXPECT_FALSE(platform::PathExists(u".\\driver.bat"));
}

using StartScriptTest = InScratchFolder;

TEST_F(StartScriptTest, MissingScriptIsNotFound) {
  EXPECT_EQ(platform::StartScript(u".\\driver.bat", u"driver.bat"), StartResult::NotFound);
  EXPECT_EQ(platform::StartScript(folder_.Wide() + u"\\missing\\driver.bat", u"driver.bat"), StartResult::NotFound);
}

// Something exists under the name but is no script: the start fails for a
// reason other than "not found".
TEST_F(StartScriptTest, FolderUnderTheScriptsNameFails) {
  std::filesystem::create_directory(folder_.Path() / "driver.bat");
  EXPECT_EQ(platform::StartScript(u".\\driver.bat", u"driver.bat one"), StartResult::Failed);
}

}  // namespace
