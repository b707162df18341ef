#include <gtest/gtest.h>

#include <filesystem>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/support/SystemCodes.h"
#include "text/Texts.h"

namespace orvex {

namespace {

class DeleteFilesTest : public testing::Test {
 protected:
  // A folder under the file's name: the delete names that file.
  static void ExpectDeleteFailed(const ProfileWriteResult& result, StringId file) {
    EXPECT_EQ(result.failedFile, file);
    EXPECT_EQ(result.write.failedStep, platform::FileWriteStep::Delete);
    EXPECT_EQ(result.write.error, system_codes::kFolderDeletedAsFile);
  }

  ProfileFixture program_;
};

TEST_F(DeleteFilesTest, DeletesBothFilesAndNothingElse) {
  program_.Write("alice.ovpn", "#Orvex Auto 10.0.0.1 993\r\n");
  program_.Write("alice.pass", "alice\r\nsecret\r\n");
  program_.Write("bob.ovpn", "#Orvex Auto 10.0.0.1 993\r\n");
  program_.Write("OrvexGUI.tpl", "verb 3\r\n");
  EXPECT_TRUE(program_.MakeProfile().DeleteFiles(u"alice").Succeeded());
  EXPECT_FALSE(program_.Exists("alice.ovpn"));
  EXPECT_FALSE(program_.Exists("alice.pass"));
  EXPECT_TRUE(program_.Exists("bob.ovpn"));
  EXPECT_TRUE(program_.Exists("OrvexGUI.tpl"));
}

TEST_F(DeleteFilesTest, FilesAlreadyGoneCountAsDeleted) {
  // Neither file exists yet; the second call below finds only one of the two. Both must succeed.
  EXPECT_TRUE(program_.MakeProfile().DeleteFiles(u"alice").Succeeded());
  program_.Write("alice.ovpn", "only the configuration");
  EXPECT_TRUE(program_.MakeProfile().DeleteFiles(u"alice").Succeeded());
  EXPECT_FALSE(program_.Exists("alice.ovpn"));
}

TEST_F(DeleteFilesTest, CredentialsThatCannotBeDeletedKeepTheConfiguration) {
  std::filesystem::create_directory(program_.Folder() / "alice.pass");
  program_.Write("alice.ovpn", "kept");
  // The failure on the credentials ends the call before the configuration is touched.
  ExpectDeleteFailed(program_.MakeProfile().DeleteFiles(u"alice"), TextId::CredentialsPath);
  EXPECT_EQ(program_.Read("alice.ovpn"), "kept");
}

TEST_F(DeleteFilesTest, ConfigurationThatCannotBeDeletedIsAFailure) {
  std::filesystem::create_directory(program_.Folder() / "alice.ovpn");
  program_.Write("alice.pass", "alice\r\nsecret\r\n");
  ExpectDeleteFailed(program_.MakeProfile().DeleteFiles(u"alice"), TextId::ConfigPath);
  // Already gone, as the credentials are deleted before the configuration fails.
  EXPECT_FALSE(program_.Exists("alice.pass"));
}

}  // namespace

}  // namespace orvex
