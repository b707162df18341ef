// The file finder: which entries of a folder match a pattern, and the
// title of each.
#include "platform/FolderListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/FileTitle.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

namespace {

// The base class comes first in aggregate initialisation, which is why each row opens with the
// case name in its own braces.
struct Title : NamedCase {
  const char16_t* fileName;
  const char16_t* title;
};

class FileTitleCases : public testing::TestWithParam<Title> {};

TEST_P(FileTitleCases, IsTheNameWithoutItsLastExtension) {
  EXPECT_EQ(platform::FileTitle(GetParam().fileName), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Names, FileTitleCases,
                         testing::Values(Title{{"OneExtension"}, u"alice.ovpn", u"alice"},
                                         Title{{"TwoDots"}, u"x.y.ovpn", u"x.y"},
                                         Title{{"NoExtension"}, u"readme", u"readme"},
                                         Title{{"ExtensionOnly"}, u".ovpn", u""},
                                         Title{{"TrailingDot"}, u"name.", u"name"}, Title{{"Empty"}, u"", u""},
                                         Title{{"DotInAFolderOnly"}, u"a.b\\name", u"a.b\\name"}),
                         CaseName());

// Besides sorting, this checks that the listing succeeded and that each entry's title agrees with
// FileTitle. The order compares UTF-16 units, so capitals come first: "B.OVPN" before "a.ovpn".
std::vector<std::u16string> SortedNames(const platform::FolderListing& listing) {
  EXPECT_TRUE(listing.Succeeded());
  std::vector<std::u16string> names;
  for (const auto& entry : listing.entries) {
    EXPECT_EQ(entry.title, platform::FileTitle(entry.name));
    names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FolderListing, ListsMatchingFilesAndFoldersIgnoringCase) {
  TempFolder folder;
  for (const char* name : {"a.ovpn", "B.OVPN", "c.Ovpn", "x.y.ovpn", "a.pass", "a.ovpn.bak", "ovpn", "OrvexGUI.tpl"})
    folder.Write(name, "x");
  std::filesystem::create_directory(folder.Path() / "dir.ovpn");

  EXPECT_EQ(SortedNames(platform::ListFolder(folder.Wide() + u"\\*.ovpn")),
            (std::vector<std::u16string>{u"B.OVPN", u"a.ovpn", u"c.Ovpn", u"dir.ovpn", u"x.y.ovpn"}));
  EXPECT_EQ(SortedNames(platform::ListFolder(folder.Wide() + u"\\?.pass")), (std::vector<std::u16string>{u"a.pass"}));
  EXPECT_EQ(
      SortedNames(platform::ListFolder(folder.Wide() + u"\\*vpn*")),
      (std::vector<std::u16string>{u"B.OVPN", u"a.ovpn", u"a.ovpn.bak", u"c.Ovpn", u"dir.ovpn", u"ovpn", u"x.y.ovpn"}));
}

struct ListingCase : NamedCase {
  const char16_t* pattern;  // inside the test folder, which holds the file "file.txt" alone
  bool fails;
};

class FolderListingOutcome : public testing::TestWithParam<ListingCase> {};

// An empty or missing folder is no failure: the remove wizard then lists
// nothing, as for a folder without connections. A folder that cannot be
// opened is one.
TEST_P(FolderListingOutcome, ListsNothingAndFailsOnlyWhereTheFolderCannotBeRead) {
  TempFolder folder;
  folder.Write("file.txt", "x");
  // The pattern may bring a folder part of its own, which is how the rows reach a missing folder
  // or a file used as one.
  const platform::FolderListing listing = platform::ListFolder(folder.Wide() + u"\\" + GetParam().pattern);
  EXPECT_TRUE(listing.entries.empty());
  if (GetParam().fails) {
    EXPECT_EQ(listing.failedStep, platform::FolderListStep::Open);
    // Only a non-zero code is required, since the step is what tells the caller where it failed.
    EXPECT_NE(listing.error, 0u);
  } else {
    EXPECT_TRUE(listing.Succeeded());
    EXPECT_EQ(listing.error, 0u);
  }
}

// "missing" does not exist and yields an empty success; "file.txt" exists but cannot be opened as
// a folder, so that row fails.
INSTANTIATE_TEST_SUITE_P(Folders, FolderListingOutcome,
                         testing::Values(ListingCase{{"NoMatch"}, u"*.ovpn", false},
                                         ListingCase{{"MissingFolder"}, u"missing\\*.ovpn", false},
                                         ListingCase{{"FolderThatIsAFile"}, u"file.txt\\*.ovpn", true}),
                         CaseName());

}  // namespace
