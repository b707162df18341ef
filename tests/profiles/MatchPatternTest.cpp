#include <gtest/gtest.h>

#include <array>
#include <string>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/ProfileFixture.h"

namespace orvex {

namespace {

using Captures = std::array<std::string, 3>;

class MatchPatternTest : public testing::Test {
 protected:
  ProfileFixture program_;
};

TEST_F(MatchPatternTest, MatchSetsTheThreeCaptures) {
  ConnectionProfile profile = program_.MakeProfile();
  ASSERT_TRUE(profile.MatchPattern(TextId::MarkerPattern, "#Orvex UDP 10.0.0.1 1194\r\nremote x"));
  EXPECT_EQ(profile.Captures(), (Captures{"UDP", "10.0.0.1", "1194"}));
}

TEST_F(MatchPatternTest, NoMatchLeavesTheCaptures) {
  ConnectionProfile profile = program_.MakeProfile();
  ASSERT_TRUE(profile.MatchPattern(TextId::MarkerPattern, "#Orvex UDP 10.0.0.1 1194\n"));
  EXPECT_FALSE(profile.MatchPattern(TextId::MarkerPattern, "#Orvex UDP 10.0.0.1 1194"));
  EXPECT_FALSE(profile.MatchPattern(TextId::AddressPattern, "bad host"));
  EXPECT_EQ(profile.Captures(), (Captures{"UDP", "10.0.0.1", "1194"}));
}

TEST_F(MatchPatternTest, GroupsThatTookNoPartOrDoNotExistAreEmpty) {
  ConnectionProfile profile = program_.MakeProfile();
  ASSERT_TRUE(profile.MatchPattern(TextId::MarkerPattern, "#Orvex UDP 10.0.0.1 1194\n"));
  ASSERT_TRUE(profile.MatchPattern(TextId::AddressPattern, "10.0.0.1"));  // group 2 takes no part
  EXPECT_EQ(profile.Captures(), (Captures{"10.0.0.1", "", ""}));
  // Fills all three again, so that the empty ones below cannot be left over from the address.
  ASSERT_TRUE(profile.MatchPattern(TextId::MarkerPattern, "#Orvex UDP 10.0.0.1 1194\n"));
  ASSERT_TRUE(profile.MatchPattern(TextId::UserNamePattern, "alice"));  // no groups at all
  EXPECT_EQ(profile.Captures(), (Captures{"", "", ""}));
}

TEST_F(MatchPatternTest, DotMatchesLineEndsAndDollarIsTheVeryEnd) {
  // Text 241 is the marker pattern; this replacement shows what the dot and the dollar match.
  program_.UseLanguageFile("241=^a(.*)b$\n");
  ConnectionProfile profile = program_.MakeProfile();
  ASSERT_TRUE(profile.MatchPattern(TextId::MarkerPattern, "a\r\n\r\nb"));
  EXPECT_EQ(profile.Captures()[0], "\r\n\r\n");
  EXPECT_FALSE(profile.MatchPattern(TextId::MarkerPattern, "a\nb\n"));
}

TEST_F(MatchPatternTest, LanguageFilePatternThatDoesNotCompileIsNoMatch) {
  // The first pattern lacks its closing parenthesis and the second has a range that runs
  // backwards.
  program_.UseLanguageFile("241=^#Orvex (\\\\w+\n245=[z-a]\n");
  ConnectionProfile profile = program_.MakeProfile();
  EXPECT_FALSE(profile.MatchPattern(TextId::MarkerPattern, "#Orvex UDP 10.0.0.1 1194\n"));
  EXPECT_FALSE(profile.MatchPattern(TextId::CredentialsPattern, "alice\r\nsecret\r\n"));
  program_.Write("alice.ovpn", "#Orvex UDP 10.0.0.1 1194\r\n");
  program_.Write("alice.pass", "alice\r\nsecret\r\n");
  // Both files are well formed, but without usable patterns reading falls back to Auto and empty
  // texts.
  EXPECT_EQ(profile.ReadFiles(u"alice"), (StoredConnection{u"Auto", u"", u"", u""}));
}

}  // namespace

}  // namespace orvex
