// A FIFO under the name of the language file, the template or a connection's
// files never makes start-up or Connect wait for a writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/support/posix/Fifo.h"
#include "text/Texts.h"

namespace orvex {

namespace {

// Puts FIFOs where the program expects ordinary files, then checks that loading texts, reading a
// connection and writing one all finish with nobody at the other end. Each test makes its pipes in
// the fixture's program folder, runs the call inside FinishesWithoutAWriter, and then checks the
// fallback result or the files written. The wizard-style order is Validate first, then WriteFiles.
const std::string kAliceConfig =
    "#Orvex UDP 10.0.0.1 993\r\n\r\n# client related\r\nauth-user-pass alice.pass\r\n"
    "<connection>\r\nremote 10.0.0.1 993 udp\r\n</connection>\r\n";

class FifoEntriesTest : public testing::Test {
 protected:
  std::filesystem::path Fifo(const char* name) const {
    const std::filesystem::path path = program_.Folder() / name;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(MakeFifo(path)) << name;
    return path;
  }

  ProfileFixture program_;
};

TEST_F(FifoEntriesTest, LanguageFileGivesTheBuiltInTexts) {
  const auto fifo = Fifo("default.lang");
  LanguageTable table;
  ASSERT_TRUE(FinishesWithoutAWriter({fifo}, [&] { table.LoadFromFolder(program_.Folder().u16string()); }));
  BindLanguageTable(&table);
  EXPECT_EQ(LoadText(TextId::ConnectButton), u"Connect");
  // The table is a local, so it is unbound before it is destroyed.
  BindLanguageTable(nullptr);
}

TEST_F(FifoEntriesTest, TemplateIsLikeNoTemplate) {
  const auto fifo = Fifo("OrvexGUI.tpl");
  ConnectionProfile profile = program_.MakeProfile();
  // WriteFiles is given only the name and protocol, so the address and password reach the files
  // through this call.
  ASSERT_EQ(profile.Validate(u"10.0.0.1", u"alice", u"secret"), 0);
  ASSERT_TRUE(FinishesWithoutAWriter({fifo}, [&] { ASSERT_TRUE(profile.WriteFiles(u"alice", u"UDP").Succeeded()); }));
  EXPECT_EQ(program_.Read("alice.ovpn"), kAliceConfig);
}

TEST_F(FifoEntriesTest, ConnectionsFilesReadAsNoConnectionAndAreReplacedByFiles) {
  const auto config = Fifo("alice.ovpn");
  const auto credentials = Fifo("alice.pass");
  ConnectionProfile profile = program_.MakeProfile();
  StoredConnection stored;
  ASSERT_TRUE(FinishesWithoutAWriter({config, credentials}, [&] { stored = profile.ReadFiles(u"alice"); }));
  EXPECT_EQ(stored, (StoredConnection{u"Auto", u"", u"", u""}));

  ASSERT_EQ(profile.Validate(u"10.0.0.1", u"alice", u"secret"), 0);
  ASSERT_TRUE(FinishesWithoutAWriter({config, credentials},
                                     [&] { ASSERT_TRUE(profile.WriteFiles(u"alice", u"UDP").Succeeded()); }));
  // A write into the existing pipe would leave a FIFO here; a regular file proves the entry was
  // replaced.
  EXPECT_TRUE(std::filesystem::is_regular_file(config));
  EXPECT_EQ(program_.Read("alice.ovpn"), kAliceConfig);
  EXPECT_EQ(program_.Read("alice.pass"), "alice\r\nsecret\r\n");
}

}  // namespace

}  // namespace orvex
