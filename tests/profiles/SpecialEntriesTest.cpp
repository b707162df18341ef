// Something other than a file under the name of the language file, the
// template or a connection's files is passed over like a missing file: start-up
// and Connect go on, and a connection's own files are written afresh where
// the system can.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/ProfileFixture.h"
#include "text/Texts.h"

namespace orvex {

namespace {

const std::string kAliceConfig =
    "#Orvex UDP 10.0.0.1 993\r\n\r\n# client related\r\nauth-user-pass alice.pass\r\n"
    "<connection>\r\nremote 10.0.0.1 993 udp\r\n</connection>\r\n";

class SpecialEntriesTest : public testing::Test {
 protected:
  void MakeFolder(const char* name) const { std::filesystem::create_directory(program_.Folder() / name); }

  ProfileFixture program_;
};

TEST_F(SpecialEntriesTest, FolderNamedLikeTheLanguageFileGivesTheBuiltInTexts) {
  MakeFolder("default.lang");
  LanguageTable table;
  table.LoadFromFolder(program_.Folder().u16string());
  BindLanguageTable(&table);
  EXPECT_EQ(LoadText(TextId::ConnectButton), u"Connect");
  BindLanguageTable(nullptr);
}

TEST_F(SpecialEntriesTest, FolderNamedLikeTheTemplateIsLikeNoTemplate) {
  MakeFolder("OrvexGUI.tpl");
  ConnectionProfile profile = program_.MakeProfile();
  ASSERT_EQ(profile.Validate(u"10.0.0.1", u"alice", u"secret"), 0);
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"UDP").Succeeded());
  EXPECT_EQ(program_.Read("alice.ovpn"), kAliceConfig);
}

TEST_F(SpecialEntriesTest, FoldersNamedLikeTheConnectionsFilesReadAsNoConnection) {
  MakeFolder("alice.ovpn");
  MakeFolder("alice.pass");
  ConnectionProfile profile = program_.MakeProfile();
  EXPECT_EQ(profile.ReadFiles(u"alice"), (StoredConnection{u"Auto", u"", u"", u""}));
  ASSERT_EQ(profile.Validate(u"10.0.0.1", u"alice", u"secret"), 0);
  // A folder cannot be replaced: the first file fails, at its replace.
  const ProfileWriteResult written = profile.WriteFiles(u"alice", u"UDP");
  EXPECT_EQ(written.failedFile, TextId::ConfigPath);
  EXPECT_EQ(written.write.failedStep, platform::FileWriteStep::Replace);
  EXPECT_NE(written.write.error, 0u);
  EXPECT_TRUE(std::filesystem::is_directory(program_.Folder() / "alice.ovpn"));
  EXPECT_TRUE(std::filesystem::is_directory(program_.Folder() / "alice.pass"));
}

}  // namespace

}  // namespace orvex
