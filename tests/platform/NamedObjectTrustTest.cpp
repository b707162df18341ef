// Which named objects the program relies on and how it makes its own, as
// data: what Windows shows only on a real system (integrity labels, an
// unelevated program of the same user, the private namespace's boundary).
// The rules follow Microsoft's "Mandatory Integrity Control" (objects
// without a label count as medium; a process may not write up), "Security
// Descriptor String Format" and "ACE Strings" (the SDDL written here),
// "Object Namespaces" and "CreatePrivateNamespaceW" (the boundary).
#include "platform/base/NamedObjectTrust.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/support/NamedCase.h"

namespace platform {

namespace {

const std::u16string kUser = u"S-1-5-21-1004336348-1177238915-682003330-1001";
const std::u16string kOtherUser = u"S-1-5-21-1004336348-1177238915-682003330-1002";

// The program as it runs: elevated, so its objects get the Administrators
// as their owner and a high label.
const ObjectMaker kElevated{kUser, kAdministratorsSid, kHighIntegrity};

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(OwnObjectSddl, GrantsTheSystemTheAdministratorsAndTheUserAloneAndLabelsAtTheMakersLevel) {
  EXPECT_EQ(Narrow(OwnObjectSddl(kElevated)),
            "D:P(A;;GA;;;SY)(A;;GA;;;BA)(A;;GA;;;" + Narrow(kUser) + ")S:(ML;;NW;;;S-1-16-12288)");
  // A maker below high (the program started without its manifest's
  // elevation) cannot label above itself: the label is its own level.
  const ObjectMaker unelevated{kUser, kUser, kMediumIntegrity};
  EXPECT_TRUE(Narrow(OwnObjectSddl(unelevated)).ends_with("S:(ML;;NW;;;S-1-16-8192)"));
}

struct TrustCase : NamedCase {
  ObjectMaker maker;
  std::optional<std::u16string> owner;
  std::optional<std::uint32_t> label;
  bool trusted;
};

class TrustsFoundObjectCase : public testing::TestWithParam<TrustCase> {};

TEST_P(TrustsFoundObjectCase, AsItsMakerCouldHaveBeen) {
  const TrustCase& row = GetParam();
  EXPECT_EQ(TrustsFoundObject(FoundObject{row.owner, row.label}, row.maker), row.trusted);
}

INSTANTIATE_TEST_SUITE_P(
    NamedObjects, TrustsFoundObjectCase,
    testing::Values(
        // What the program itself makes, elevated.
        TrustCase{{"OwnElevatedObject"}, kElevated, std::u16string(kAdministratorsSid), kHighIntegrity, true},
        TrustCase{{"ElevatedObjectOwnedByTheUser"}, kElevated, kUser, kHighIntegrity, true},
        TrustCase{{"SystemsObject"}, kElevated, std::u16string(kLocalSystemSid), kSystemIntegrity, true},
        // The user's unelevated programs: the user's own SID as owner, and a
        // medium label or none at all (which counts as medium).
        TrustCase{{"UnelevatedProgramsObjectWithoutLabel"}, kElevated, kUser, std::nullopt, false},
        TrustCase{{"UnelevatedProgramsObjectLabelledMedium"}, kElevated, kUser, kMediumIntegrity, false},
        TrustCase{{"LowIntegrityProgramsObject"}, kElevated, kUser, kLowIntegrity, false},
        // A label cannot make up for an owner the program does not know.
        TrustCase{{"OtherUsersObject"}, kElevated, kOtherUser, kHighIntegrity, false},
        TrustCase{{"ObjectWithoutOwner"}, kElevated, std::nullopt, kHighIntegrity, false},
        // The maker's own default owner, whatever that is (wine gives a
        // group of the user's).
        TrustCase{{"MakersDefaultOwner"},
                  ObjectMaker{kUser, u"S-1-5-21-0-0-0-513", kHighIntegrity},
                  u"S-1-5-21-0-0-0-513",
                  kHighIntegrity,
                  true},
        // An unelevated maker trusts its peers: they are no less than it.
        TrustCase{{"UnelevatedMakersPeer"}, ObjectMaker{kUser, kUser, kMediumIntegrity}, kUser, std::nullopt, true}),
    CaseName());

TEST(OwnNamespaceBoundary, HoldsOnlyTheUsersElevatedAdministratorProcessesOfOneSession) {
  const NamespaceBoundary boundary = OwnNamespaceBoundary(kElevated, 1);
  // Every SID of a boundary must be in the token of a process that creates
  // or opens the namespace: an unelevated token has the Administrators only
  // for denying, and its integrity is below the boundary's label.
  const auto has = [&](std::u16string_view sid) {
    return std::find(boundary.sids.begin(), boundary.sids.end(), sid) != boundary.sids.end();
  };
  EXPECT_TRUE(has(kUser));
  EXPECT_TRUE(has(kAdministratorsSid));
  EXPECT_EQ(boundary.integritySid, u"S-1-16-12288");
  EXPECT_FALSE(boundary.alias.empty());
  EXPECT_EQ(boundary.alias.find(u'\\'), std::u16string::npos) << "the alias is one name, the prefix of the marker's";

  // One namespace per session, the same for every instance in it.
  EXPECT_EQ(OwnNamespaceBoundary(kElevated, 1).name, boundary.name);
  EXPECT_NE(OwnNamespaceBoundary(kElevated, 2).name, boundary.name);
  // Another user's instances are outside it.
  EXPECT_NE(OwnNamespaceBoundary(ObjectMaker{kOtherUser, kAdministratorsSid, kHighIntegrity}, 1).sids, boundary.sids);
}

}  // namespace

}  // namespace platform
