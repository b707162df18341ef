// Connection shortcuts in the special folders, read back field by field:
// shell links on Windows (under wine, in the test prefix), desktop entries
// on Linux (in scratch XDG folders).
#include "platform/Shortcuts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/OleSession.h"
#include "tests/support/NamedCase.h"
#include "tests/support/ShortcutFiles.h"
#include "tests/support/SystemCodes.h"
#include "tests/support/UniqueName.h"

namespace {

using platform::SpecialFolder;

// Every name is one no other test uses (UniqueWideName): under wine the
// special folders are shared by the tests of the work tree.

std::filesystem::path Fs(const std::u16string& path) { return std::filesystem::path(path); }

std::u16string ParentFolder(const std::u16string& path) { return Fs(path).parent_path().u16string(); }

class ShortcutsTest : public testing::Test {
 protected:
  // Works out the file's path without the code under test, so the two can be compared. The stem
  // comes without the ".lnk" that the relative paths carry, because the name on disk depends on
  // the platform; an empty subfolder means directly in the special folder.
  std::u16string Expected(SpecialFolder folder, const std::u16string& subFolder, const std::u16string& stem) const {
    std::filesystem::path path = Fs(folders_.Expected(folder));
    if (!subFolder.empty()) path /= subFolder;
    return (path / ScratchSpecialFolders::FileName(stem)).u16string();
  }

  // Declared before the folders, so it is set up first and torn down last. Shell links are COM
  // objects on Windows, which need such a session on the calling thread.
  const platform::OleSession ole_;
  const ScratchSpecialFolders folders_;
};

struct Placement : NamedCase {
  SpecialFolder folder;
  const char16_t* subFolder;  // between the special folder and the file
  const char16_t* prefix;     // of the file's name, before the connection name
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShortcutPlacement : public ShortcutsTest, public testing::WithParamInterface<Placement> {};

TEST_P(ShortcutPlacement, ConnectionShortcutReadsBackFieldByField) {
  const Placement& place = GetParam();
  const std::u16string name = UniqueWideName("alice");
  std::u16string relative = u"\\";
  if (*place.subFolder) relative += std::u16string(place.subFolder) + u"\\";
  relative += place.prefix + name + u".lnk";

  EXPECT_EQ(platform::GetSpecialFolderPath(place.folder), folders_.Expected(place.folder));
  ASSERT_TRUE(platform::CreateShortcut(name, place.folder, relative, u"Connect to Orvex " + name).Succeeded());

  const std::u16string file = Expected(place.folder, place.subFolder, place.prefix + name);
  EXPECT_EQ(platform::ShortcutPath(place.folder, relative), file);
  const auto fields = ReadShortcut(file);
  ASSERT_TRUE(fields) << Fs(file);
  const std::u16string program = RunningProgramPath();
  EXPECT_EQ(fields->target, program);
  EXPECT_EQ(fields->arguments, name);
  EXPECT_EQ(fields->workingFolder, ParentFolder(program));
  EXPECT_EQ(fields->iconFile, program);
  EXPECT_EQ(fields->iconIndex, 0);
  EXPECT_EQ(fields->description, u"Connect to Orvex " + name);

  EXPECT_TRUE(platform::DeleteShortcut(place.folder, relative).Succeeded());
  EXPECT_FALSE(std::filesystem::exists(Fs(file)));
}

INSTANTIATE_TEST_SUITE_P(Folders, ShortcutPlacement,
                         testing::Values(Placement{{"StartMenu"}, SpecialFolder::Programs, u"Orvex", u"Connect to "},
                                         Placement{{"Desktop"}, SpecialFolder::Desktop, u"", u"Orvex "}),
                         CaseName());

TEST_F(ShortcutsTest, ExistingShortcutIsReplaced) {
  const std::u16string name = UniqueWideName("replaced");
  const std::u16string relative = u"\\Orvex\\Connect to " + name + u".lnk";
  ASSERT_TRUE(
      platform::CreateShortcut(u"old arguments", SpecialFolder::Programs, relative, u"old description").Succeeded());
  ASSERT_TRUE(platform::CreateShortcut(name, SpecialFolder::Programs, relative, u"new description").Succeeded());

  const auto fields = ReadShortcut(Expected(SpecialFolder::Programs, u"Orvex", u"Connect to " + name));
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->arguments, name);
  EXPECT_EQ(fields->description, u"new description");
  EXPECT_TRUE(platform::DeleteShortcut(SpecialFolder::Programs, relative).Succeeded());
}

TEST_F(ShortcutsTest, EmptyArgumentsAndDescriptionLeaveThemUnset) {
  const std::u16string name = UniqueWideName("bare");
  const std::u16string relative = u"\\Orvex " + name + u".lnk";
  ASSERT_TRUE(platform::CreateShortcut(u"", SpecialFolder::Desktop, relative, u"").Succeeded());

  const auto fields = ReadShortcut(Expected(SpecialFolder::Desktop, u"", u"Orvex " + name));
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->target, RunningProgramPath());
  EXPECT_EQ(fields->arguments, u"");
  EXPECT_EQ(fields->description, u"");
  EXPECT_TRUE(platform::DeleteShortcut(SpecialFolder::Desktop, relative).Succeeded());
}

TEST_F(ShortcutsTest, MissingFolderAboveTheLinksFolderFailsAndLeavesNoFile) {
  const std::u16string missing = UniqueWideName("missing");
  const std::u16string relative = u"\\" + missing + u"\\Orvex\\Connect to x.lnk";
  const platform::ShortcutResult created =
      platform::CreateShortcut(u"x", SpecialFolder::Programs, relative, u"Connect to Orvex x");
  EXPECT_EQ(created.failedStep, platform::ShortcutStep::CreateFolder);
  EXPECT_EQ(created.error, system_codes::kPathNotFound);
  EXPECT_FALSE(std::filesystem::exists(Fs(folders_.Expected(SpecialFolder::Programs)) / missing));
}

TEST_F(ShortcutsTest, DeletingAMissingShortcutSucceeds) {
  const std::u16string name = UniqueWideName("absent");
  // The folder exists, the file does not.
  const std::u16string other = u"\\Orvex\\" + name + u"-other.lnk";
  ASSERT_TRUE(platform::CreateShortcut(u"other", SpecialFolder::Programs, other, u"").Succeeded());
  EXPECT_TRUE(platform::DeleteShortcut(SpecialFolder::Programs, u"\\Orvex\\Connect to " + name + u".lnk").Succeeded());
  EXPECT_TRUE(platform::DeleteShortcut(SpecialFolder::Desktop, u"\\Orvex " + name + u".lnk").Succeeded());
  EXPECT_TRUE(platform::DeleteShortcut(SpecialFolder::Programs, other).Succeeded());
}

TEST_F(ShortcutsTest, DeletingInAMissingSubFolderFails) {
  const std::u16string missing = UniqueWideName("Orvex-missing");
  const platform::ShortcutResult deleted =
      platform::DeleteShortcut(SpecialFolder::Programs, u"\\" + missing + u"\\Connect to x.lnk");
  EXPECT_EQ(deleted.failedStep, platform::ShortcutStep::Delete);
  EXPECT_EQ(deleted.error, system_codes::kPathNotFound);
}

}  // namespace
