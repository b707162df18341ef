#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiles/ConnectionProfile.h"
#include "tests/profiles/FakeDropDownList.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

using Texts = std::vector<std::u16string>;

// Parsing the choices of string 221 as a language file gives them.
struct ListCase : NamedCase {
  std::string list;  // as written after "221=" in the language file
  Texts values;
  Texts labels;
};

class ProtocolListTest : public testing::TestWithParam<ListCase> {
 protected:
  ProfileFixture program_;
};

TEST_P(ProtocolListTest, SplitsIntoValuesAndLabels) {
  program_.UseLanguageFile("221=" + GetParam().list + "\n");
  const ConnectionProfile profile = program_.MakeProfile();
  EXPECT_EQ(profile.ProtocolValues(), GetParam().values);
  EXPECT_EQ(profile.ProtocolLabels(), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProtocolListTest,
    testing::Values(ListCase{"TranslatedLabels",
                             "Customized=Customized,Auto=Automatic,UDP=UDP,TCP=TCP",
                             {u"Customized", u"Auto", u"UDP", u"TCP"},
                             {u"Customized", u"Automatic", u"UDP", u"TCP"}},
                    ListCase{"LabelsAreDecodedFromUtf8",
                             "Auto=Autom\xC3\xA1tico,UDP=\xE2\x82\xAC",
                             {u"Auto", u"UDP"},
                             {u"Autom\u00E1tico", u"\u20AC"}},
                    ListCase{"RunsOfSeparatorsAreSkipped", "==A=,,a,==B=b", {u"A", u"B"}, {u"a", u"b"}},
                    ListCase{"LabelMayHoldEqualsSign", "A=x=y,B=b", {u"A", u"B"}, {u"x=y", u"b"}},
                    ListCase{"ValueMayHoldComma", "A,B=c", {u"A,B"}, {u"c"}},
                    ListCase{"TrailingValueWithoutLabel", "A=a,B", {u"A", u"B"}, {u"a", u""}},
                    ListCase{"ValueEndingTheText", "A=", {u"A"}, {u""}},
                    ListCase{"OnlyCommasAfterEquals", "A=,,,", {u"A"}, {u""}},
                    ListCase{"CommasAfterALabelStartTheNextValue", "A=a,,,", {u"A", u",,"}, {u"a", u""}},
                    ListCase{"Empty", "", {}, {}}, ListCase{"OnlyEqualsSigns", "===", {}, {}}),
    CaseName());

TEST(ProtocolChoices, BuiltInList) {
  ProfileFixture program;
  const ConnectionProfile profile = program.MakeProfile();
  EXPECT_EQ(profile.ProtocolValues(), (Texts{u"Customized", u"Auto", u"UDP", u"TCP"}));
  EXPECT_EQ(profile.ProtocolLabels(), profile.ProtocolValues());
  // Values are compared exactly, so UDP is found at 2 and udp not at all; -1 means not found.
  EXPECT_EQ(profile.FindProtocol(u"UDP"), 2);
  EXPECT_EQ(profile.FindProtocol(u"udp"), -1);
  EXPECT_EQ(profile.FindProtocol(u""), -1);
  EXPECT_EQ(profile.ProtocolAt(0), u"Customized");
  EXPECT_EQ(profile.ProtocolAt(3), u"TCP");
  EXPECT_EQ(profile.ProtocolAt(4), u"");
  EXPECT_EQ(profile.ProtocolAt(-1), u"");
}

TEST(ProtocolChoices, LaterDuplicateWins) {
  ProfileFixture program;
  program.UseLanguageFile("221=A=a,B=b,A=c\n");
  // A stands at 0 and at 2, and the higher index is returned.
  EXPECT_EQ(program.MakeProfile().FindProtocol(u"A"), 2);
}

TEST(ProtocolChoices, ListIsReadOnceAtConstruction) {
  ProfileFixture program;
  const ConnectionProfile profile = program.MakeProfile();
  program.UseLanguageFile("221=A=a\n");
  // Four built-in values, not the one in the file bound after construction.
  EXPECT_EQ(profile.ProtocolValues().size(), 4u);
}

// The box for a connection, and the value its selection maps back to: the
// one item of a Customized box is value 0, item k otherwise value k + 1.
struct BoxCase : NamedCase {
  std::string list;  // empty: the built-in list
  std::u16string protocol;
  Texts items;
  int selected;
  std::u16string chosen;
};

class ProtocolBoxTest : public testing::TestWithParam<BoxCase> {
 protected:
  ProfileFixture program_;
};

TEST_P(ProtocolBoxTest, OffersTheChoicesAndSelectsTheConnections) {
  const BoxCase& row = GetParam();
  if (!row.list.empty()) program_.UseLanguageFile("221=" + row.list + "\n");
  const ConnectionProfile profile = program_.MakeProfile();
  FakeDropDownList box;
  profile.FillProtocolBox(row.protocol, box);
  EXPECT_EQ(box.items, row.items);
  EXPECT_EQ(box.Selected(), row.selected);
  // With three items, selection 1 maps to value 2, which is UDP. No selection, -1, maps to value
  // 0, hence Customized in the row without UDP. A box of one item also maps to 0, even where that
  // item came from value 1, as in the row with UDP first.
  EXPECT_EQ(profile.ProtocolAt(box.Count() == 1 ? 0 : box.Selected() + 1), row.chosen);
}

const Texts kOffered{u"Auto", u"UDP", u"TCP"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ProtocolBoxTest,
    testing::Values(BoxCase{"NewConnectionGetsUdp", "", u"", kOffered, 1, u"UDP"},
                    BoxCase{"Auto", "", u"Auto", kOffered, 0, u"Auto"}, BoxCase{"Udp", "", u"UDP", kOffered, 1, u"UDP"},
                    BoxCase{"Tcp", "", u"TCP", kOffered, 2, u"TCP"},
                    BoxCase{"LowerCaseIsUnknown", "", u"udp", kOffered, 1, u"UDP"},
                    BoxCase{"UnknownValue", "", u"SCTP", kOffered, 1, u"UDP"},
                    BoxCase{"CustomizedShowsOnlyItself", "", u"Customized", {u"Customized"}, 0, u"Customized"},
                    BoxCase{"TranslatedLabelKeepsValue",
                            "Customized=Eigen,Auto=Automatic,UDP=UDP,TCP=TCP",
                            u"Auto",
                            {u"Automatic", u"UDP", u"TCP"},
                            0,
                            u"Auto"},
                    BoxCase{"TranslatedCustomized",
                            "Customized=Eigen,Auto=Automatic,UDP=UDP,TCP=TCP",
                            u"Customized",
                            {u"Eigen"},
                            0,
                            u"Customized"},
                    BoxCase{"NoUdpNoSelection", "Customized=C,Auto=A,TCP=T", u"", {u"A", u"T"}, -1, u"Customized"},
                    BoxCase{"UdpFirstIsNeverOffered", "UDP=U,Auto=A", u"", {u"A"}, -1, u"UDP"}),
    CaseName());

TEST(ProtocolBox, EmptyListOffersNothing) {
  ProfileFixture program;
  // Here the file sets an empty list, while an empty list in a BoxCase keeps the built-in one.
  program.UseLanguageFile("221=\n");
  FakeDropDownList box;
  program.MakeProfile().FillProtocolBox(u"", box);
  EXPECT_EQ(box.Count(), 0);
  EXPECT_EQ(box.Selected(), -1);
}

}  // namespace

}  // namespace orvex
