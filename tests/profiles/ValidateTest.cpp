#include <gtest/gtest.h>

#include <string>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

struct ServerCase : NamedCase {
  std::u16string typed;
  // 0 stands for acceptance, else it is the id of the message to show.
  StringId result;
  std::string server;  // what Validate keeps after an acceptance
  // Refused rows give "" and 0 for server and port; the test returns before it compares them.
  std::int32_t port;
};

class ServerAddressTest : public testing::TestWithParam<ServerCase> {
 protected:
  ProfileFixture program_;
};

TEST_P(ServerAddressTest, IsSplitIntoHostAndPortOrRefused) {
  const ServerCase& row = GetParam();
  ConnectionProfile profile = program_.MakeProfile();
  EXPECT_EQ(profile.Validate(row.typed, u"alice", u"secret"), row.result);
  // What the profile holds after a refusal depends on earlier calls, so only accepted rows are
  // compared further; ValidateTest covers the refusals.
  if (row.result != 0) return;
  EXPECT_EQ(profile.Server(), row.server);
  EXPECT_EQ(profile.Port(), row.port);
}

constexpr StringId kBadAddress = TextId::AddressInvalid;

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAddressTest,
    testing::Values(ServerCase{"HostAlone", u"10.0.0.1", 0, "10.0.0.1", 993},
                    ServerCase{"HostAndPort", u"10.0.0.1:1194", 0, "10.0.0.1", 1194},
                    ServerCase{"DefaultPortTyped", u"10.0.0.1:993", 0, "10.0.0.1", 993},
                    ServerCase{"HighestPort", u"10.0.0.1:65535", 0, "10.0.0.1", 65535},
                    ServerCase{"LowestPort", u"10.0.0.1:1", 0, "10.0.0.1", 1},
                    ServerCase{"LeadingZeros", u"10.0.0.1:0080", 0, "10.0.0.1", 80},
                    ServerCase{"HostName", u"vpn-1.example_site.com", 0, "vpn-1.example_site.com", 993},
                    ServerCase{"UnderscoreFirst", u"_vpn", 0, "_vpn", 993},
                    ServerCase{"ColonWithoutDigits", u"10.0.0.1:", kBadAddress, "", 0},
                    ServerCase{"PortZero", u"10.0.0.1:0", kBadAddress, "", 0},
                    ServerCase{"PortAboveRange", u"10.0.0.1:65536", kBadAddress, "", 0},
                    ServerCase{"PortWrappingTo32Bits", u"10.0.0.1:4294967297", kBadAddress, "", 0},
                    ServerCase{"PortTooLongFor32Bits", u"10.0.0.1:99999999999999999999", kBadAddress, "", 0},
                    ServerCase{"HyphenFirst", u"-host", kBadAddress, "", 0},
                    ServerCase{"DotFirst", u".host", kBadAddress, "", 0},
                    ServerCase{"Blank", u"host name", kBadAddress, "", 0}, ServerCase{"Empty", u"", kBadAddress, "", 0},
                    ServerCase{"TwoPorts", u"10.0.0.1:1194:1", kBadAddress, "", 0},
                    ServerCase{"PortOnly", u":1194", kBadAddress, "", 0},
                    ServerCase{"LineEndAfterHost", u"10.0.0.1\n", kBadAddress, "", 0},
                    ServerCase{"NotAscii", u"h\u00F4st", kBadAddress, "", 0},
                    ServerCase{"NotInTheCodePage", u"\u4E2D", kBadAddress, "", 0},
                    ServerCase{"FullWidthDigitsAndColon", u"\uFF11\uFF10.0.0.1\uFF1A1194", kBadAddress, "", 0},
                    ServerCase{"Url", u"https://host", kBadAddress, "", 0}),
    CaseName());

// User names and passwords: accepted is 0, else the refusal's message.
struct TextCase : NamedCase {
  std::u16string typed;
  // The message for a refusal is not in the row, because user names and passwords share this type;
  // each test supplies its own id.
  bool accepted;
};

class UserNameTest : public testing::TestWithParam<TextCase> {
 protected:
  ProfileFixture program_;
};

// Server and password are acceptable in each row, so the answer can only come from the user name.
TEST_P(UserNameTest, IsCheckedAfterTheServer) {
  ConnectionProfile profile = program_.MakeProfile();
  EXPECT_EQ(profile.Validate(u"10.0.0.1", GetParam().typed, u"secret"),
            GetParam().accepted ? 0 : TextId::UserNameInvalid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserNameTest,
    testing::Values(TextCase{"Plain", u"alice", true},
                    TextCase{"TwoPartsJoinedByAtSign", u"alice.b-c_d@example-1.com", true},
                    TextCase{"DigitsFirst", u"42", true}, TextCase{"AtSignFirst", u"@alice", false},
                    TextCase{"AtSignLast", u"alice@", false}, TextCase{"TwoAtSigns", u"a@b@c", false},
                    TextCase{"SecondPartStartsWithDot", u"alice@.com", false}, TextCase{"DotFirst", u".alice", false},
                    TextCase{"Empty", u"", false}, TextCase{"Blank", u"alice smith", false},
                    TextCase{"Quote", u"alice\"", false}, TextCase{"Backslash", u"DOMAIN\\alice", false},
                    TextCase{"NotAscii", u"j\u00F6rg", false},
                    // Best-fit look-alikes of accepted characters.
                    TextCase{"LetterWithMacron", u"\u0101lice", false},
                    TextCase{"FullWidthLetters", u"\uFF41\uFF4C\uFF49\uFF43\uFF45", false},
                    TextCase{"FullWidthAtSign", u"alice\uFF20example.com", false}),
    CaseName());

class PasswordTest : public testing::TestWithParam<TextCase> {
 protected:
  ProfileFixture program_;
};

TEST_P(PasswordTest, IsCheckedLast) {
  ConnectionProfile profile = program_.MakeProfile();
  EXPECT_EQ(profile.Validate(u"10.0.0.1", u"alice", GetParam().typed),
            GetParam().accepted ? 0 : TextId::PasswordInvalid);
  // Accepted passwords are plain ASCII, so widening the kept value's chars one by one, or
  // narrowing the typed ones as here, loses nothing.
  const std::u16string& typed = GetParam().typed;
  if (GetParam().accepted) {
    EXPECT_EQ(profile.Password(), std::string(typed.begin(), typed.end()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordTest,
    testing::Values(TextCase{"AllowedCharacters", u"aZ09_.-@", true}, TextCase{"OneAtSign", u"@", true},
                    TextCase{"Empty", u"", false}, TextCase{"Blank", u"pass word", false},
                    TextCase{"ExclamationMark", u"pass!", false}, TextCase{"NumberSign", u"pass#", false},
                    TextCase{"LineEnd", u"pass\r\n", false}, TextCase{"NotAscii", u"p\u00E4ss", false},
                    TextCase{"EuroSign", u"\u20AC", false}, TextCase{"FullWidthDigits", u"\uFF11\uFF12\uFF13", false},
                    TextCase{"DotlessI", u"\u0131", false}),
    CaseName());

class ValidateTest : public testing::Test {
 protected:
  ProfileFixture program_;
};

TEST_F(ValidateTest, AcceptedInputBecomesTheNarrowSettings) {
  ConnectionProfile profile = program_.MakeProfile();
  // One call fills four settings: the text is split at the colon, the port becomes a number, and
  // the rest is kept as narrow strings.
  ASSERT_EQ(profile.Validate(u"vpn.example.com:1194", u"alice@example.com", u"s3cr.et"), 0);
  EXPECT_EQ(profile.Server(), "vpn.example.com");
  EXPECT_EQ(profile.Port(), 1194);
  EXPECT_EQ(profile.UserName(), "alice@example.com");
  EXPECT_EQ(profile.Password(), "s3cr.et");
}

TEST_F(ValidateTest, StopsAtTheFirstRefusalKeepingWhatWasSetBefore) {
  ConnectionProfile profile = program_.MakeProfile();
  ASSERT_EQ(profile.Validate(u"10.0.0.1", u"alice", u"secret"), 0);
  // All three inputs are bad, and the address is the one reported. Nothing was accepted, so the
  // earlier user name stays.
  EXPECT_EQ(profile.Validate(u"-bad", u"@bad", u"bad!"), TextId::AddressInvalid);
  EXPECT_EQ(profile.UserName(), "alice");
  // The server passes this time and is stored before the user name is refused. After a refusal the
  // profile can thus hold a new server and port beside the old user name and password, and a
  // caller must not take it as unchanged.
  EXPECT_EQ(profile.Validate(u"10.0.0.2:1194", u"@bad", u"bad!"), TextId::UserNameInvalid);
  EXPECT_EQ(profile.Server(), "10.0.0.2");
  EXPECT_EQ(profile.Port(), 1194);
  EXPECT_EQ(profile.Password(), "secret");
}

TEST_F(ValidateTest, LanguageFilePatternsDecide) {
  // Entries 223, 226 and 229 replace the patterns for server, user name and password. The file
  // holds \\w, which its escaping turns into \w. A dot is no word character, so "host.example"
  // fails; "Alice" has a capital; "too short" has 9 characters where 12 are needed, and "long
  // enough!" has exactly 12.
  program_.UseLanguageFile("223=^(\\\\w+)$\n226=^[a-z]+$\n229=^.{12,}$\n");
  ConnectionProfile profile = program_.MakeProfile();
  EXPECT_EQ(profile.Validate(u"host.example", u"alice", u"long enough!"), TextId::AddressInvalid);
  EXPECT_EQ(profile.Validate(u"host", u"Alice", u"long enough!"), TextId::UserNameInvalid);
  EXPECT_EQ(profile.Validate(u"host", u"alice", u"too short"), TextId::PasswordInvalid);
  EXPECT_EQ(profile.Validate(u"host", u"alice", u"long enough!"), 0);
  // The replaced server pattern has a single group and so yields no port; the default is used, as
  // for a host typed alone.
  EXPECT_EQ(profile.Port(), ConnectionProfile::kDefaultPort);
}

TEST_F(ValidateTest, PatternThatDoesNotCompileRefusesEverything) {
  // An opening bracket without its partner. The broken pattern must come out as an ordinary
  // refusal, not as an exception, even for an address the built-in pattern accepts.
  program_.UseLanguageFile("223=(\n");
  ConnectionProfile profile = program_.MakeProfile();
  EXPECT_EQ(profile.Validate(u"10.0.0.1", u"alice", u"secret"), TextId::AddressInvalid);
}

struct TrimCase : NamedCase {
  std::u16string text;
  std::u16string trimmed;
};

class TrimTextTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTextTest, RemovesWhiteSpaceAtBothEnds) {
  EXPECT_EQ(ConnectionProfile::TrimText(GetParam().text), GetParam().trimmed);
}

// White space here is Unicode's, not just ASCII's: the no-break space U+00A0, the ideographic
// space U+3000, U+2028 and U+0085 go as well. The byte order mark U+FEFF is not white space and
// stays. Trimming stops at the first other character from each end, so " a b " keeps its inner
// blank, and a text of blanks alone ends up empty.
INSTANTIATE_TEST_SUITE_P(Cases, TrimTextTest,
                         testing::Values(TrimCase{"Blanks", u"  10.0.0.1  ", u"10.0.0.1"},
                                         TrimCase{"AsciiWhiteSpace", u"\t\r\n\v\f alice \f\v\n\r\t", u"alice"},
                                         TrimCase{"InnerSpaceStays", u" a b ", u"a b"},
                                         TrimCase{"UnicodeSpaces", u"\u00A0\u3000x\u2028\u0085", u"x"},
                                         TrimCase{"ByteOrderMarkIsNotSpace", u"\uFEFFx ", u"\uFEFFx"},
                                         TrimCase{"OnlySpace", u" \t ", u""}, TrimCase{"Empty", u"", u""}),
                         CaseName());

TEST(TrimThenValidate, TypedBlanksDoNotCount) {
  ProfileFixture program;
  ConnectionProfile profile = program.MakeProfile();
  // The order callers need: trim each field, then validate. Untrimmed, " secret\r\n" would be
  // refused for its blank and line end.
  EXPECT_EQ(profile.Validate(ConnectionProfile::TrimText(u" 10.0.0.1:1194 "), ConnectionProfile::TrimText(u"\talice "),
                             ConnectionProfile::TrimText(u" secret\r\n")),
            0);
  EXPECT_EQ(profile.Password(), "secret");
}

}  // namespace

}  // namespace orvex
