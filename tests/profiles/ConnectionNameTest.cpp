#include "profiles/ConnectionName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

struct NameCase : NamedCase {
  std::u16string connection;
};

class PlainNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PlainNameTest, IsAccepted) { EXPECT_TRUE(IsPlainConnectionName(GetParam().connection)); }

INSTANTIATE_TEST_SUITE_P(Cases, PlainNameTest,
                         testing::Values(NameCase{"Default", u"Default"}, NameCase{"UserName", u"alice"},
                                         NameCase{"AtSignAndDots", u"alice@example.com"},
                                         NameCase{"TwoDotsInside", u"john..doe"}, NameCase{"Blank", u"My VPN"},
                                         NameCase{"LeadingDot", u".hidden"}, NameCase{"NotAscii", u"Jos\u00E9"},
                                         NameCase{"OtherPunctuation", u"a-b_c+d(1)#!'&%"},
                                         NameCase{"DeviceNameInside", u"console"},
                                         NameCase{"NotADeviceNumber", u"COM10"},
                                         NameCase{"SuperscriptAfterPort", u"COM1\u00B9"}),
                         CaseName());

class UnsafeNameTest : public testing::TestWithParam<NameCase> {
 protected:
  // Files an escaping name would reach: one beside the program folder and
  // one the name itself would point to.
  void SetUp() override {
    // Binary mode keeps the line ends as written, so the later comparison is byte for byte. The
    // temporary stream closes at the end of the statement, which puts the content on disk before
    // the test body runs.
    std::ofstream(program_.Outside() / "victim.ovpn", std::ios::binary) << "#Orvex UDP 10.9.9.9 1194\r\n";
    std::ofstream(program_.Outside() / "victim.pass", std::ios::binary) << "victim\r\nsecret\r\n";
  }
  // Looks one level deep, at the directory that holds the program folder, and then into that
  // folder itself. The count finds files added outside, the two comparisons find changed or
  // deleted ones, and the last check finds files written inside under some altered name.
  void ExpectOutsideUntouched() const {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(program_.Outside())) {
      ++count;
      (void)entry;
    }
    EXPECT_EQ(count, 3u);  // the program folder and the two files
    EXPECT_EQ(ReadOutside("victim.ovpn"), "#Orvex UDP 10.9.9.9 1194\r\n");
    EXPECT_EQ(ReadOutside("victim.pass"), "victim\r\nsecret\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(program_.Folder()));
  }
  // A refused name fails before any step, with the system's code for it.
  static void ExpectRefused(const ProfileWriteResult& result) {
    EXPECT_EQ(result.failedFile, TextId::ConfigPath);
    EXPECT_EQ(result.write.failedStep, std::nullopt);
    EXPECT_EQ(result.write.error, platform::kErrorInvalidName);
  }
  // A file that is missing reads as an empty string, so a deleted file fails the comparison as
  // surely as a changed one.
  std::string ReadOutside(const char* name) const {
    std::ifstream in(program_.Outside() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  ProfileFixture program_;
};

TEST_P(UnsafeNameTest, IsRefused) { EXPECT_FALSE(IsPlainConnectionName(GetParam().connection)); }

TEST_P(UnsafeNameTest, TouchesNoFile) {
  const std::u16string& name = GetParam().connection;
  ConnectionProfile profile = program_.MakeProfile();
  // Valid settings come first, so that the refusals below can be due to the name alone.
  ASSERT_EQ(profile.Validate(u"10.0.0.1", u"alice", u"secret"), 0);
  ExpectRefused(profile.WriteFiles(name, u"Auto"));
  ExpectRefused(profile.WriteFiles(name, u"Customized"));
  ExpectRefused(profile.WriteProfileFile(TextId::ConfigPath, name, "x"));
  // The result is the one for a connection with nothing stored. With "..\victim" a read that
  // followed the name would find the victim files and return their server and user.
  EXPECT_EQ(profile.ReadFiles(name), (StoredConnection{u"Auto", u"", u"", u""}));
  EXPECT_EQ(profile.ReadProfileFile(TextId::ConfigPath, name), "");
  // Deleting has to report failure too: a success here would tell the caller that files of this
  // name are gone.
  EXPECT_FALSE(profile.DeleteFiles(name).Succeeded());
  ExpectOutsideUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsafeNameTest,
    testing::Values(
        NameCase{"Empty", u""}, NameCase{"Dot", u"."}, NameCase{"DotDot", u".."}, NameCase{"OnlyDots", u"..."},
        NameCase{"ParentWithBackslash", u"..\\victim"}, NameCase{"ParentWithSlash", u"../victim"},
        NameCase{"Backslash", u"sub\\victim"}, NameCase{"Slash", u"sub/victim"}, NameCase{"Colon", u"C:victim"},
        NameCase{"AbsolutePath", u"\\victim"}, NameCase{"Quote", u"a\" --config \"victim"}, NameCase{"Tab", u"a\tb"},
        NameCase{"LineFeed", u"a\nb"}, NameCase{"Nul", std::u16string(u"a\0b", 3)}, NameCase{"Delete", u"a\u007Fb"},
        NameCase{"C1Control", u"a\u0085b"}, NameCase{"Star", u"*"}, NameCase{"QuestionMark", u"a?"},
        NameCase{"Pipe", u"a|b"}, NameCase{"Less", u"a<b"}, NameCase{"Greater", u"a>b"}, NameCase{"DeviceName", u"NUL"},
        NameCase{"DeviceNameAnyCase", u"con"}, NameCase{"DeviceNameWithExtension", u"Aux.home"},
        NameCase{"NumberedDevice", u"COM1"}, NameCase{"NumberedDeviceWithBlank", u"lpt9 .x"},
        // Superscript digits that Windows also takes as port numbers.
        NameCase{"ComSuperscriptOne", u"COM\u00B9"}, NameCase{"ComSuperscriptTwo", u"com\u00B2"},
        NameCase{"ComSuperscriptThreeWithExtension", u"Com\u00B3.ovpn"}, NameCase{"LptSuperscriptOne", u"LPT\u00B9"},
        NameCase{"LptSuperscriptTwo", u"lpt\u00B2 .x"}, NameCase{"LptSuperscriptThree", u"LPT\u00B3"},
        NameCase{"LoneSurrogate", u"a\xD800"},
        NameCase{"LoneLowSurrogate",
                 u"\xDC00"
                 u"a"}),
    CaseName());

// Names outside the code page: as a connection name the narrow form would
// be another name, or with a best-fit look-alike a path, so nothing is
// written or read under them. They are still plain file names in the
// folder, so the files of such a name made by hand can be deleted, and
// deleting them reaches nothing else.
class OutsideCodePageNameTest : public UnsafeNameTest {};

// The fixture is inherited for its files and helpers only. The tests written for UnsafeNameTest do
// not run with these names, and must not: they expect DeleteFiles to fail, while here it succeeds.
TEST_P(OutsideCodePageNameTest, IsNoConnectionNameButAPlainFileStem) {
  EXPECT_FALSE(IsPlainConnectionName(GetParam().connection));
  EXPECT_TRUE(IsPlainFileStem(GetParam().connection));
}

TEST_P(OutsideCodePageNameTest, WritesAndReadsNothingAndDeletesOnlyItsOwnFiles) {
  const std::u16string& name = GetParam().connection;
  ConnectionProfile profile = program_.MakeProfile();
  ASSERT_EQ(profile.Validate(u"10.0.0.1", u"alice", u"secret"), 0);
  ExpectRefused(profile.WriteFiles(name, u"Auto"));
  ExpectRefused(profile.WriteProfileFile(TextId::ConfigPath, name, "x"));
  EXPECT_EQ(profile.ReadFiles(name), (StoredConnection{u"Auto", u"", u"", u""}));
  // Nothing was written under this name, so there is nothing to delete, and that still counts as
  // success.
  EXPECT_TRUE(profile.DeleteFiles(name).Succeeded());
  ExpectOutsideUntouched();
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideCodePageNameTest,
                         testing::Values(NameCase{"LetterWithMacron", u"K\u0101ra"}, NameCase{"DotlessI", u"\u0131nfo"},
                                         NameCase{"FullWidthBackslash", u"..\uFF3Cvictim"},
                                         NameCase{"FullWidthSlash", u"..\uFF0Fvictim"},
                                         NameCase{"FullWidthQuote", u"a\uFF02 --config \uFF02victim"},
                                         NameCase{"FullWidthColon", u"C\uFF1Avictim"},
                                         NameCase{"DivisionSlash", u"..\u2215victim"},
                                         NameCase{"FullWidthFullStops", u"\uFF0E\uFF0E"}, NameCase{"Cjk", u"\u4E2D"},
                                         NameCase{"SurrogatePair", u"a\U0001F600"}, NameCase{"Omega", u"\u03A9mega"}),
                         CaseName());

}  // namespace

}  // namespace orvex
