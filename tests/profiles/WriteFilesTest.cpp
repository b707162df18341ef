#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

// The first line is the marker, which records protocol, server and port. This one says Auto, so
// tests with another protocol spell out their own header.
const std::string kAliceHeader = "#Orvex Auto 10.0.0.1 993\r\n\r\n# client related\r\nauth-user-pass alice.pass\r\n";
const std::string kAliceUdp = "<connection>\r\nremote 10.0.0.1 993 udp\r\n</connection>\r\n";
// The TCP block has a connect-retry line that the UDP block lacks.
const std::string kAliceTcp = "<connection>\r\nremote 10.0.0.1 993 tcp\r\nconnect-retry 12\r\n</connection>\r\n";
const std::string kAliceCredentials = "alice\r\nsecret\r\n";
// The limit is inclusive: a file of exactly this many bytes is still read, one byte more is too
// many.
constexpr std::size_t kLimit = ConnectionProfile::kMaxFileSize;

// Sets the settings the way the dialogs do, through Validate.
void Settle(ConnectionProfile& profile, const std::u16string& server, const std::u16string& user = u"alice",
            const std::u16string& password = u"secret") {
  // WriteFiles receives only the connection's name and the protocol; everything else it writes
  // comes from what this call leaves in the profile, so it has to run first.
  ASSERT_EQ(profile.Validate(server, user, password), 0);
}

struct GeneratedCase : NamedCase {
  std::u16string protocol;
  std::u16string server;
  std::string tpl;  // empty: no template file
  std::string config;
};

class GeneratedConfigTest : public testing::TestWithParam<GeneratedCase> {
 protected:
  ProfileFixture program_;
};

TEST_P(GeneratedConfigTest, IsBuiltFromTheSettingsAndTheTemplate) {
  const GeneratedCase& row = GetParam();
  // The template must be in the folder before WriteFiles runs, since it is read during that call.
  if (!row.tpl.empty()) program_.Write("OrvexGUI.tpl", row.tpl);
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, row.server);
  ASSERT_TRUE(profile.WriteFiles(u"alice", row.protocol).Succeeded());
  EXPECT_EQ(program_.Read("alice.ovpn"), row.config);
  // The credentials depend on user name and password alone, so the same text is expected for each
  // protocol and template.
  EXPECT_EQ(program_.Read("alice.pass"), kAliceCredentials);
}

// Not a text: a NUL, a byte above 127, and no line end at its end.
const std::string kTemplate = std::string("dev tun\r\nca ca.crt\r\n") + '\0' + "\xFF verb 3";
// One byte over the limit; the next constant sits exactly on it, so the pair pins down both sides
// of the boundary.
const std::string kHugeTemplate(kLimit + 1, 't');
const std::string kLargestTemplate(kLimit, 't');

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratedConfigTest,
    testing::Values(
        GeneratedCase{"AutoGivesBothBlocks", u"Auto", u"10.0.0.1", "", kAliceHeader + kAliceUdp + kAliceTcp},
        GeneratedCase{"UdpOnly", u"UDP", u"10.0.0.1", "",
                      "#Orvex UDP 10.0.0.1 993\r\n\r\n# client related\r\nauth-user-pass alice.pass\r\n" + kAliceUdp},
        GeneratedCase{"TcpOnly", u"TCP", u"10.0.0.1", "",
                      "#Orvex TCP 10.0.0.1 993\r\n\r\n# client related\r\nauth-user-pass alice.pass\r\n" + kAliceTcp},
        GeneratedCase{
            "UnknownValueIsLikeAuto", u"udp", u"10.0.0.1", "",
            "#Orvex udp 10.0.0.1 993\r\n\r\n# client related\r\nauth-user-pass alice.pass\r\n" + kAliceUdp + kAliceTcp},
        GeneratedCase{"PortIsWrittenAsGiven", u"UDP", u"vpn.example.com:01194", "",
                      "#Orvex UDP vpn.example.com 1194\r\n\r\n# client related\r\nauth-user-pass alice.pass\r\n"
                      "<connection>\r\nremote vpn.example.com 1194 udp\r\n</connection>\r\n"},
        GeneratedCase{"TemplateFollowsByteForByte", u"Auto", u"10.0.0.1", kTemplate,
                      kAliceHeader + kAliceUdp + kAliceTcp + kTemplate},
        GeneratedCase{"TemplateAtTheLimitIsUsed", u"Auto", u"10.0.0.1", kLargestTemplate,
                      kAliceHeader + kAliceUdp + kAliceTcp + kLargestTemplate},
        GeneratedCase{"TemplateBeyondTheLimitIsLeftOut", u"Auto", u"10.0.0.1", kHugeTemplate,
                      kAliceHeader + kAliceUdp + kAliceTcp}),
    CaseName());

class WriteFilesTest : public testing::Test {
 protected:
  // A second name for a file: while the file is not replaced, both names
  // stay the same file; once it is replaced they part.
  void Witness(std::string_view name) {
    // The file must already exist, so this comes after the first write. A hard link also needs
    // both folders on the same volume. It stands outside the program folder, where the profile
    // does not touch it.
    std::filesystem::create_hard_link(program_.Folder() / name, program_.Outside() / name);
  }
  bool StillTheSameFile(std::string_view name) const {
    // Compares the identity of the files, not their content, so a replacement with the very same
    // bytes is noticed too.
    return std::filesystem::equivalent(program_.Folder() / name, program_.Outside() / name);
  }

  ProfileFixture program_;
};

TEST_F(WriteFilesTest, UnchangedSettingsRewriteNeitherFile) {
  program_.Write("OrvexGUI.tpl", kTemplate);
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.1");
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"Auto").Succeeded());
  Witness("alice.ovpn");
  Witness("alice.pass");

  ConnectionProfile again = program_.MakeProfile();
  // A new profile knows nothing of the first write, so the comparison has to be with the files on
  // disk. The port typed as 993 equals the default used before, hence the bytes to be written are
  // the same.
  Settle(again, u"10.0.0.1:993");
  ASSERT_TRUE(again.WriteFiles(u"alice", u"Auto").Succeeded());
  EXPECT_TRUE(StillTheSameFile("alice.ovpn"));
  EXPECT_TRUE(StillTheSameFile("alice.pass"));
}

TEST_F(WriteFilesTest, OnlyTheFileWhoseContentChangesIsReplaced) {
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.1");
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"Auto").Succeeded());
  Witness("alice.ovpn");
  Witness("alice.pass");

  // Only the password differs. It does not appear in the configuration, so that file must keep its
  // identity while the credentials are replaced.
  Settle(profile, u"10.0.0.1", u"alice", u"changed");
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"Auto").Succeeded());
  EXPECT_TRUE(StillTheSameFile("alice.ovpn"));
  EXPECT_FALSE(StillTheSameFile("alice.pass"));
  EXPECT_EQ(program_.Read("alice.pass"), "alice\r\nchanged\r\n");

  // The same profile writes again without a new Validate: the settings persist, and the template
  // is read afresh for each write, so its change alone brings a new configuration.
  program_.Write("OrvexGUI.tpl", "verb 3\r\n");
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"Auto").Succeeded());
  EXPECT_FALSE(StillTheSameFile("alice.ovpn"));
  EXPECT_EQ(program_.Read("alice.ovpn"), kAliceHeader + kAliceUdp + kAliceTcp + "verb 3\r\n");
}

// A file that cannot be stored is reported, with the step and the system's
// error code, and nothing is written after it.
TEST_F(WriteFilesTest, FileThatCannotBeStoredIsReportedAndEndsTheWrite) {
  struct Row {
    const char* blocked;
    StringId failedFile;
    bool configWritten;
  };
  for (const Row& row :
       {Row{"alice.ovpn", TextId::ConfigPath, false}, Row{"alice.pass", TextId::CredentialsPath, true}}) {
    ProfileFixture program;
    std::filesystem::create_directory(program.Folder() / row.blocked);
    ConnectionProfile profile = program.MakeProfile();
    Settle(profile, u"10.0.0.1");
    const ProfileWriteResult written = profile.WriteFiles(u"alice", u"UDP");
    EXPECT_FALSE(written.Succeeded()) << row.blocked;
    EXPECT_EQ(written.failedFile, row.failedFile) << row.blocked;
    EXPECT_EQ(written.write.failedStep, platform::FileWriteStep::Replace) << row.blocked;
    EXPECT_NE(written.write.error, 0u) << row.blocked;
    EXPECT_EQ(std::filesystem::is_regular_file(program.Folder() / "alice.ovpn"), row.configWritten) << row.blocked;
    EXPECT_FALSE(std::filesystem::is_regular_file(program.Folder() / "alice.pass")) << row.blocked;
  }
}

TEST_F(WriteFilesTest, OversizedFileIsReplacedByAFreshOne) {
  const std::string marker = "#Orvex Auto 10.0.0.1 993\r\n";
  // The file starts with the very marker the settings would give and is filled up to one byte over
  // the limit. It must not count as current on account of that marker: it is replaced, whereas an
  // oversized Customized file is left alone.
  program_.Write("alice.ovpn", marker + std::string(kLimit + 1 - marker.size(), '#'));
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.1");
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"Auto").Succeeded());
  EXPECT_EQ(program_.Read("alice.ovpn"), kAliceHeader + kAliceUdp + kAliceTcp);
}

TEST_F(WriteFilesTest, CredentialsFileIsForItsOwnerOnly) {
  program_.Write("alice.pass", "old\r\nold\r\n");  // as an older version left it
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.1");
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"Auto").Succeeded());
  EXPECT_EQ(program_.Read("alice.pass"), kAliceCredentials);
  // The old file was written by the fixture's plain Write, so the restriction has to come from
  // WriteFiles and must not be taken over from the file it replaces.
  EXPECT_TRUE(OnlyOwnerMayRead(program_.Folder() / "alice.pass"));
}

TEST_F(WriteFilesTest, NarrowFieldsAreInTheCodePage) {
  // The language file is UTF-8 and its texts end up in the code page: C3 BC becomes FC, and the
  // euro sign E2 82 AC becomes 80. The doubled backslashes reach the file as \r and \n escapes,
  // while the last \n ends the entry itself. The arguments are protocol, server, port and
  // connection name.
  program_.UseLanguageFile("240=#Orvex %s %s %d\\r\\n# f\xC3\xBCr %s \xE2\x82\xAC\\r\\n\n");
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.1");
  // The connection's name need not be the user name: Validate saw "alice", and the files are named
  // after this one.
  ASSERT_TRUE(profile.WriteFiles(u"Jos\u00E9", u"UDP").Succeeded());
  // The wide name names the file; in the file it is narrow, like the texts.
  EXPECT_EQ(program_.Read(u"Jos\u00E9.ovpn"), "#Orvex UDP 10.0.0.1 993\r\n# f\xFCr Jos\xE9 \x80\r\n" + kAliceUdp);
  EXPECT_TRUE(program_.Exists(u"Jos\u00E9.pass"));
}

// Characters the code page lacks, each with the look-alike a best-fit
// conversion would give: letters with marks, and full-width or other forms of
// separators that would turn a name into a path or end a quoted word.
struct LookAlikeCase : NamedCase {
  std::string utf8;
};

const LookAlikeCase kLookAlikes[] = {
    {{"AWithMacron"}, "\xC4\x81"},
    {{"DotlessI"}, "\xC4\xB1"},
    {{"FullWidthBackslash"}, "\xEF\xBC\xBC"},
    {{"FullWidthSlash"}, "\xEF\xBC\x8F"},
    {{"FullWidthQuote"}, "\xEF\xBC\x82"},
    {{"FullWidthColon"}, "\xEF\xBC\x9A"},
    {{"DivisionSlash"}, "\xE2\x88\x95"},
    {{"FullWidthLetterA"}, "\xEF\xBD\x81"},
};

TEST_F(WriteFilesTest, TextsTakeTheReplacementCharacterForWhatTheCodePageLacks) {
  for (const LookAlikeCase& row : kLookAlikes) {
    ProfileFixture program;
    // The two dots in front make the danger concrete: if U+FF3C became a backslash, the word would
    // read ..\alice.pass and point into the parent folder.
    program.UseLanguageFile("240=#Orvex %s %s %d\\r\\nauth-user-pass .." + row.utf8 + "%s.pass\\r\\n\n");
    ConnectionProfile profile = program.MakeProfile();
    Settle(profile, u"10.0.0.1");
    ASSERT_TRUE(profile.WriteFiles(u"alice", u"UDP").Succeeded());
    // One "?" stands for the whole character, although it took two or three bytes in the language
    // file.
    EXPECT_EQ(program.Read("alice.ovpn"), "#Orvex UDP 10.0.0.1 993\r\nauth-user-pass ..?alice.pass\r\n" + kAliceUdp)
        << row.name;
  }
}

// The name stands in the configuration as the stem of the credentials
// file's name, in OpenVPN's escaping where it needs any.
struct ConfigWordCase : NamedCase {
  std::u16string connection;
  std::string credentialsFile;  // as the configuration names it
};

class ConfigWordTest : public testing::TestWithParam<ConfigWordCase> {
 protected:
  ProfileFixture program_;
};

TEST_P(ConfigWordTest, NamesTheCredentialsFileAsOpenVpnReadsIt) {
  const ConfigWordCase& row = GetParam();
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.1");
  ASSERT_TRUE(profile.WriteFiles(row.connection, u"UDP").Succeeded());
  // The files themselves carry the connection's name unescaped; the escaping belongs to the word
  // inside the configuration alone, so both files are opened by the raw name.
  const std::string config = program_.Read(std::filesystem::path(row.connection + u".ovpn"));
  EXPECT_EQ(config, "#Orvex UDP 10.0.0.1 993\r\n\r\n# client related\r\nauth-user-pass " + row.credentialsFile +
                        "\r\n" + kAliceUdp);
  EXPECT_EQ(program_.Read(std::filesystem::path(row.connection + u".pass")), kAliceCredentials);
}

INSTANTIATE_TEST_SUITE_P(Names, ConfigWordTest,
                         testing::Values(ConfigWordCase{{"Plain"}, u"alice", "alice.pass"},
                                         ConfigWordCase{{"Blank"}, u"My VPN", "My\\ VPN.pass"},
                                         ConfigWordCase{{"BlanksInARow"}, u"a  b ", "a\\ \\ b\\ .pass"},
                                         ConfigWordCase{{"LeadingBlank"}, u" a", "./\\ a.pass"},
                                         ConfigWordCase{{"LeadingNumberSign"}, u"#1", "./#1.pass"},
                                         ConfigWordCase{{"NumberSignInside"}, u"a#1", "a#1.pass"},
                                         ConfigWordCase{{"LeadingSemicolon"}, u";a", "./;a.pass"},
                                         ConfigWordCase{{"LeadingApostrophe"}, u"'s office", "./'s\\ office.pass"},
                                         ConfigWordCase{{"ApostropheInside"}, u"it's", "it's.pass"},
                                         ConfigWordCase{{"OtherPunctuation"}, u"a&b!%(1)", "a&b!%(1).pass"},
                                         ConfigWordCase{{"LetterInTheCodePage"}, u"Jos\u00E9", "Jos\xE9.pass"}),
                         CaseName());

TEST_F(WriteFilesTest, LanguageFileChangesThePaths) {
  // 212, 213 and 214 are the paths of configuration, credentials and template. In the file each
  // backslash is doubled, as its escaping requires. The paths move the files and nothing else: the
  // expected header still says alice.pass, since that line comes from a text of its own.
  program_.UseLanguageFile("212=%s\\\\%s.conf\n213=%s\\\\%s.auth\n214=%s\\\\site.tpl%s\n");
  program_.Write("site.tpl", "verb 3\r\n");
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.1");
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"Auto").Succeeded());
  EXPECT_EQ(program_.Read("alice.conf"), kAliceHeader + kAliceUdp + kAliceTcp + "verb 3\r\n");
  EXPECT_EQ(program_.Read("alice.auth"), kAliceCredentials);
  EXPECT_FALSE(program_.Exists("alice.ovpn"));
}

// Customized mode: the hand-written file keeps every byte but the server
// and port its marker names.
struct CustomizedCase : NamedCase {
  std::string before;
  std::string after;
};

class CustomizedConfigTest : public testing::TestWithParam<CustomizedCase> {
 protected:
  ProfileFixture program_;
};

TEST_P(CustomizedConfigTest, OnlyServerAndPortAreSubstituted) {
  // Present so that the comparison would fail if the template were appended in this mode.
  program_.Write("OrvexGUI.tpl", "never used in Customized mode");
  program_.Write("bob.ovpn", GetParam().before);
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.2:1194", u"bob", u"pw");
  ASSERT_TRUE(profile.WriteFiles(u"bob", u"Customized").Succeeded());
  EXPECT_EQ(program_.Read("bob.ovpn"), GetParam().after);
  EXPECT_EQ(program_.Read("bob.pass"), "bob\r\npw\r\n");  // written in every case
}

// The marker line with its line end is 32 bytes long, so the filling brings the file to kLimit +
// 1, just too large to be read.
const std::string kHugeCustomized = "#Orvex Customized 10.0.0.1 993\r\n" + std::string(kLimit + 1 - 32, '#');

// The server is replaced only where one blank or tab and the port follow, and a blank is written
// between the new values, even for a tab. Either value alone stays. The marker may have two blanks
// and still be recognised, but is then no such pair and remains as it was. The port is searched as
// text: "0993" in the marker does not find "993". A marker counts only at the very start of the
// file, so a blank line before it disables the substitution.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomizedConfigTest,
    testing::Values(
        CustomizedCase{"BlankAndTabSeparatedPairs",
                       "#Orvex Customized 10.0.0.1 993\r\nremote 10.0.0.1 993 udp\r\nremote 10.0.0.1\t993 tcp\r\n"
                       "# 10.0.0.1 alone, 993 alone\r\n",
                       "#Orvex Customized 10.0.0.2 1194\r\nremote 10.0.0.2 1194 udp\r\nremote 10.0.0.2 1194 tcp\r\n"
                       "# 10.0.0.1 alone, 993 alone\r\n"},
        CustomizedCase{"TwoBlankMarkerIsRecognisedButKept",
                       "#Orvex  Customized  10.0.0.1  993\r\nremote 10.0.0.1 993 udp\r\n",
                       "#Orvex  Customized  10.0.0.1  993\r\nremote 10.0.0.2 1194 udp\r\n"},
        CustomizedCase{"PortIsSearchedAsWritten", "#Orvex Customized host 0993\nremote host 0993\nremote host 993\n",
                       "#Orvex Customized 10.0.0.2 1194\nremote 10.0.0.2 1194\nremote host 993\n"},
        CustomizedCase{"WithoutMarkerNothingChanges", "\r\n#Orvex Customized 10.0.0.1 993\r\nremote 10.0.0.1 993\r\n",
                       "\r\n#Orvex Customized 10.0.0.1 993\r\nremote 10.0.0.1 993\r\n"},
        CustomizedCase{"OversizedFileIsLeftAlone", kHugeCustomized, kHugeCustomized}),
    CaseName());

TEST_F(WriteFilesTest, CustomizedWithoutAFileCreatesNone) {
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.1");
  // Success although there is nothing to substitute in: this mode never makes a configuration, but
  // the credentials are still stored.
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"Customized").Succeeded());
  EXPECT_FALSE(program_.Exists("alice.ovpn"));
  EXPECT_EQ(program_.Read("alice.pass"), kAliceCredentials);
}

TEST_F(WriteFilesTest, CustomizedFileWithUnchangedSettingsIsNotRewritten) {
  // The marker names the same server and port as the settings below, so the substitution gives
  // identical bytes and the file need not be replaced.
  program_.Write("bob.ovpn", "#Orvex Customized 10.0.0.1 993\r\nremote 10.0.0.1 993\r\n");
  Witness("bob.ovpn");
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.1");
  ASSERT_TRUE(profile.WriteFiles(u"bob", u"Customized").Succeeded());
  EXPECT_TRUE(StillTheSameFile("bob.ovpn"));
}

TEST_F(WriteFilesTest, MarkerPatternWithoutServerAndPortLeavesCustomizedFileAlone) {
  // This pattern still matches the marker line but captures neither server nor port. Without the
  // old values there is nothing to search for, so the file stays as it is and the write counts as
  // successful, even though the new server differs.
  program_.UseLanguageFile("241=^#Orvex\n");
  const std::string handWritten = "#Orvex Customized 10.0.0.1 993\r\nremote 10.0.0.1 993 udp\r\n";
  program_.Write("bob.ovpn", handWritten);
  ConnectionProfile profile = program_.MakeProfile();
  Settle(profile, u"10.0.0.2");
  ASSERT_TRUE(profile.WriteFiles(u"bob", u"Customized").Succeeded());
  EXPECT_EQ(program_.Read("bob.ovpn"), handWritten);
}

}  // namespace

}  // namespace orvex
