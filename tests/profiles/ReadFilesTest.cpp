#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/support/NamedCase.h"

namespace orvex {

// Shows a stored connection's texts in failure messages.
static void PrintTo(const StoredConnection& stored, std::ostream* out) {
  for (const std::u16string* text : {&stored.protocol, &stored.serverText, &stored.userName, &stored.password}) {
    *out << " \"";
    for (const char16_t c : *text) {
      if (c >= 0x20 && c < 0x7F) {
        *out << static_cast<char>(c);
      } else {
        *out << "\\u" << std::hex << static_cast<unsigned>(c) << std::dec;
      }
    }
    *out << '"';
  }
}

namespace {

struct ReadCase : NamedCase {
  std::optional<std::string> config;  // nothing: no file
  std::optional<std::string> credentials;
  StoredConnection expected;
};

class ReadFilesTest : public testing::TestWithParam<ReadCase> {
 protected:
  ProfileFixture program_;
};

TEST_P(ReadFilesTest, GivesBackWhatTheFilesHold) {
  const ReadCase& row = GetParam();
  // No value leaves the file out, which differs from an empty text that makes an empty file.
  if (row.config) program_.Write("alice.ovpn", *row.config);
  if (row.credentials) program_.Write("alice.pass", *row.credentials);
  ConnectionProfile profile = program_.MakeProfile();
  // Sets a host, user name and password that no row's files hold, so a change made by ReadFiles
  // would show; 0 means the input was accepted.
  ASSERT_EQ(profile.Validate(u"vpn.example.com:1194", u"kept", u"kept"), 0);
  EXPECT_EQ(profile.ReadFiles(u"alice"), row.expected);
  // Reading back changes only the captures, never the settings.
  EXPECT_EQ(profile.Server(), "vpn.example.com");
  EXPECT_EQ(profile.Port(), 1194);
  EXPECT_EQ(profile.UserName(), "kept");
  EXPECT_EQ(profile.Password(), "kept");
}

const std::string kPass = "alice\r\nsecret\r\n";
// What comes back when neither file gives anything: the protocol falls back to Auto and is not
// empty.
const StoredConnection kNothing{u"Auto", u"", u"", u""};

StoredConnection Udp(std::u16string server) { return {u"UDP", std::move(server), u"alice", u"secret"}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFilesTest,
    testing::Values(
        ReadCase{"PortOtherThanDefaultIsShown", "#Orvex UDP 10.0.0.1 1194\r\n", kPass, Udp(u"10.0.0.1:1194")},
        ReadCase{"DefaultPortIsNotShown", "#Orvex UDP 10.0.0.1 993\r\n", kPass, Udp(u"10.0.0.1")},
        ReadCase{"PortZeroIsNotShown", "#Orvex UDP 10.0.0.1 0\r\n", kPass, Udp(u"10.0.0.1")},
        ReadCase{"PortAboveRangeIsNotShown", "#Orvex UDP 10.0.0.1 65536\r\n", kPass, Udp(u"10.0.0.1")},
        ReadCase{"PortTooLongFor32BitsIsNotShown", "#Orvex UDP 10.0.0.1 4294968490\r\n", kPass, Udp(u"10.0.0.1")},
        ReadCase{"PortIsShownInDecimal", "#Orvex UDP 10.0.0.1 001194\n", kPass, Udp(u"10.0.0.1:1194")},
        ReadCase{"BlanksAndTabsSeparateFields", "#Orvex \t UDP\t\tvpn-1.example_x 1194 rest", kPass,
                 Udp(u"vpn-1.example_x:1194")},
        ReadCase{"UnknownProtocolIsReadAsWritten",
                 "#Orvex udp 10.0.0.1 993\r\n",
                 kPass,
                 {u"udp", u"10.0.0.1", u"alice", u"secret"}},
        ReadCase{"MarkerAfterAByteOrderMark",
                 "\xEF\xBB\xBF#Orvex UDP 10.0.0.1 1194\r\n",
                 kPass,
                 {u"Auto", u"", u"alice", u"secret"}},
        ReadCase{
            "MarkerAfterAnEmptyLine", "\r\n#Orvex UDP 10.0.0.1 1194\r\n", kPass, {u"Auto", u"", u"alice", u"secret"}},
        ReadCase{"PortMustBeFollowedBySpaceOrLineEnd",
                 "#Orvex UDP 10.0.0.1 1194",
                 kPass,
                 {u"Auto", u"", u"alice", u"secret"}},
        ReadCase{"OversizedConfigurationReadsAsEmpty",
                 "#Orvex UDP 10.0.0.1 1194\r\n" + std::string(ConnectionProfile::kMaxFileSize - 25, '#'),
                 kPass,
                 {u"Auto", u"", u"alice", u"secret"}},
        ReadCase{"CredentialsWithLineFeedsOnly",
                 "#Orvex UDP 10.0.0.1 1194\r\n",
                 "alice\nsecret\n",
                 {u"UDP", u"10.0.0.1:1194", u"", u""}},
        ReadCase{"CredentialsWithCarriageReturnsOnly", "#Orvex UDP 10.0.0.1 1194\r\n", "alice\rsecret",
                 Udp(u"10.0.0.1:1194")},
        ReadCase{"CredentialsWithEmptyPasswordLine",
                 "#Orvex UDP 10.0.0.1 1194\r\n",
                 "alice\r\n\r\n",
                 {u"UDP", u"10.0.0.1:1194", u"", u""}},
        ReadCase{"CredentialsInTheCodePage",
                 "#Orvex UDP 10.0.0.1 993\r\n",
                 "j\xF6rg\r\np\xE9\x80\r\n",
                 {u"UDP", u"10.0.0.1", u"j\u00F6rg", u"p\u00E9\u20AC"}},
        ReadCase{"NoFiles", std::nullopt, std::nullopt, kNothing}, ReadCase{"EmptyFiles", "", "", kNothing}),
    CaseName());

TEST(ReadFiles, OversizedLimitIsExact) {
  ProfileFixture program;
  const std::string marker = "#Orvex UDP 10.0.0.1 1194\r\n";
  // Padded to exactly kMaxFileSize bytes, the largest file still read.
  program.Write("alice.ovpn", marker + std::string(ConnectionProfile::kMaxFileSize - marker.size(), '#'));
  ConnectionProfile profile = program.MakeProfile();
  EXPECT_EQ(profile.ReadFiles(u"alice").serverText, u"10.0.0.1:1194");
}

TEST(ReadFiles, WhatWriteFilesStoresReadsBack) {
  ProfileFixture program;
  ConnectionProfile profile = program.MakeProfile();
  ASSERT_EQ(profile.Validate(u"vpn.example.com:993", u"alice@example.com", u"s3cr.et"), 0);
  ASSERT_TRUE(profile.WriteFiles(u"alice", u"TCP").Succeeded());
  // A second profile reads the files, so nothing can come from the first one's memory. Port 993 is
  // the default and is dropped from the server text.
  EXPECT_EQ(program.MakeProfile().ReadFiles(u"alice"),
            (StoredConnection{u"TCP", u"vpn.example.com", u"alice@example.com", u"s3cr.et"}));
}

}  // namespace

}  // namespace orvex
