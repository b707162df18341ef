#include <gtest/gtest.h>

#include <filesystem>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/ProfileFixture.h"

namespace {

class DeleteFilesTest : public testing::Test {
 protected:
  ProfileFixture program_;
};

TEST_F(DeleteFilesTest, DeletesBothFilesAndNothingElse) {
  program_.Write("alice.ovpn", "#Orvex Auto 10.0.0.1 993\r\n");
  program_.Write("alice.pass", "alice\r\nsecret\r\n");
  program_.Write("bob.ovpn", "#Orvex Auto 10.0.0.1 993\r\n");
  program_.Write("OrvexGUI.tpl", "verb 3\r\n");
  EXPECT_TRUE(program_.MakeProfile().DeleteFiles(u"alice"));
  EXPECT_FALSE(program_.Exists("alice.ovpn"));
  EXPECT_FALSE(program_.Exists("alice.pass"));
  EXPECT_TRUE(program_.Exists("bob.ovpn"));
  EXPECT_TRUE(program_.Exists("OrvexGUI.tpl"));
}

TEST_F(DeleteFilesTest, FilesAlreadyGoneCountAsDeleted) {
  EXPECT_TRUE(program_.MakeProfile().DeleteFiles(u"alice"));
  program_.Write("alice.ovpn", "only the configuration");
  EXPECT_TRUE(program_.MakeProfile().DeleteFiles(u"alice"));
  EXPECT_FALSE(program_.Exists("alice.ovpn"));
}

TEST_F(DeleteFilesTest, CredentialsThatCannotBeDeletedKeepTheConfiguration) {
  std::filesystem::create_directory(program_.Folder() / "alice.pass");
  program_.Write("alice.ovpn", "kept");
  EXPECT_FALSE(program_.MakeProfile().DeleteFiles(u"alice"));
  EXPECT_EQ(program_.Read("alice.ovpn"), "kept");
}

TEST_F(DeleteFilesTest, ConfigurationThatCannotBeDeletedIsAFailure) {
  std::filesystem::create_directory(program_.Folder() / "alice.ovpn");
  program_.Write("alice.pass", "alice\r\nsecret\r\n");
  EXPECT_FALSE(program_.MakeProfile().DeleteFiles(u"alice"));
  EXPECT_FALSE(program_.Exists("alice.pass"));
}

}  // namespace
