// The Linux stand-in for shell links: desktop entries, their quoting, the
// XDG folders they go to and the modes they get.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Shortcuts.h"
#include "platform/posix/DesktopEntry.h"
#include "tests/support/NamedCase.h"
#include "tests/support/ShortcutFiles.h"

namespace {

using platform::SpecialFolder;
using platform::posix::DesktopEntry;
using platform::posix::DesktopEntryText;

// One argument as the caller gives it, next to the exact text expected for it on the Exec line.
struct QuotedArgument : NamedCase {
  const char* argument;
  const char* execLine;  // as it stands in the file
};

class ExecQuoting : public testing::TestWithParam<QuotedArgument> {};

// The line breaks on both sides of the searched text pin the whole Exec line: the program and the
// argument are each quoted, and nothing follows them.
TEST_P(ExecQuoting, ArgumentIsOneQuotedWord) {
  DesktopEntry entry{"Connect", "", "/opt/orvex/OrvexGUI", GetParam().argument, "/opt/orvex"};
  const std::string text = DesktopEntryText(entry);
  EXPECT_NE(text.find(std::string("\nExec=\"/opt/orvex/OrvexGUI\" ") + GetParam().execLine + "\n"), std::string::npos)
      << text;
}

INSTANTIATE_TEST_SUITE_P(Arguments, ExecQuoting,
                         testing::Values(QuotedArgument{{"Plain"}, "alice", "\"alice\""},
                                         QuotedArgument{{"Blanks"}, "home office", "\"home office\""},
                                         QuotedArgument{
                                             {"QuoteDollarBacktick"}, "a\"b$c`d", "\"a\\\\\"b\\\\$c\\\\`d\""},
                                         QuotedArgument{{"Backslash"}, "a\\b", "\"a\\\\\\\\b\""},
                                         QuotedArgument{{"PercentIsNoFieldCode"}, "50%u", "\"50%%u\""}),
                         CaseName());

TEST(DesktopEntryText, HasTheFieldsOfAnApplicationEntry) {
  DesktopEntry entry{"Connect to Orvex alice", "Connect to Orvex alice", "/opt/o vex/OrvexGUI", "alice", "/opt/o vex"};
  EXPECT_EQ(DesktopEntryText(entry),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Connect to Orvex alice\n"
            "Comment=Connect to Orvex alice\n"
            "Exec=\"/opt/o vex/OrvexGUI\" \"alice\"\n"
            "Path=/opt/o vex\n"
            "Icon=/opt/o vex/OrvexGUI\n"
            "Terminal=false\n");
}

// A raw line break would end the value and start a new line of the entry, so it is written as a
// backslash and an n.
TEST(DesktopEntryText, LineBreaksInValuesAreEscaped) {
  DesktopEntry entry{"two\nlines", "tab\there", "/p", "", "/"};
  const std::string text = DesktopEntryText(entry);
  EXPECT_NE(text.find("Name=two\\nlines\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Comment=tab\\there\n"), std::string::npos) << text;
  // An empty argument adds no word at all, not even an empty pair of quotes.
  EXPECT_NE(text.find("Exec=\"/p\"\n"), std::string::npos) << text;
}

class XdgFoldersTest : public testing::Test {
 protected:
  // Reads HOME at each call, so it must be set at that moment: a path cannot be built from a null
  // pointer.
  std::filesystem::path Home() const { return std::getenv("HOME"); }

  const ScratchSpecialFolders folders_;
};

TEST_F(XdgFoldersTest, UserDirsNameTheDesktop) {
  const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::create_directories(config);
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // lookup below reads it.
  std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                              "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                              "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
  EXPECT_EQ(platform::GetSpecialFolderPath(SpecialFolder::Desktop), (Home() / "Bureau").u16string());

  // Opening the file again empties it, so only the absolute path is left. The new answer also
  // shows that the lookup does not keep the earlier one.
  std::ofstream(config / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"/tmp/elsewhere-absolute\"\n";
  EXPECT_EQ(platform::GetSpecialFolderPath(SpecialFolder::Desktop), u"/tmp/elsewhere-absolute");
}

TEST_F(XdgFoldersTest, DefaultsUnderHome) {
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(platform::GetSpecialFolderPath(SpecialFolder::Programs),
            (Home() / ".local/share/applications").u16string());
  EXPECT_EQ(platform::GetSpecialFolderPath(SpecialFolder::Desktop), (Home() / "Desktop").u16string());
  // A relative XDG_DATA_HOME is ignored, as the rules ask.
  setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(platform::GetSpecialFolderPath(SpecialFolder::Programs),
            (Home() / ".local/share/applications").u16string());
}

// Without HOME the lookup gives nothing, and creating and deleting both report the Folder step
// with ENOENT.
TEST_F(XdgFoldersTest, NoHomeNoFolders) {
  unsetenv("HOME");
  EXPECT_EQ(platform::GetSpecialFolderPath(SpecialFolder::Desktop), std::nullopt);
  // Nothing names the folder.
  for (const platform::ShortcutResult& result :
       {platform::CreateShortcut(u"alice", SpecialFolder::Desktop, u"\\Orvex alice.lnk", u""),
        platform::DeleteShortcut(SpecialFolder::Desktop, u"\\Orvex alice.lnk")}) {
    EXPECT_EQ(result.failedStep, platform::ShortcutStep::Folder);
    EXPECT_EQ(result.error, static_cast<platform::SystemErrorCode>(ENOENT));
  }
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. A failed stat is
// recorded but does not stop the test; the zeroed struct then gives mode 0, which matches neither
// expected mode.
mode_t ModeOf(const std::u16string& path) {
  struct stat info {};
  EXPECT_EQ(stat(std::filesystem::path(path).c_str(), &info), 0);
  return info.st_mode & 07777;
}

// Callers pass Windows-style names: backslashes become folder separators and .lnk becomes
// .desktop, so the second shortcut lands in an Orvex folder below Programs.
TEST_F(XdgFoldersTest, DesktopEntriesAreExecutableMenuEntriesAreNot) {
  ASSERT_TRUE(platform::CreateShortcut(u"alice", SpecialFolder::Desktop, u"\\Orvex alice.lnk", u"d").Succeeded());
  ASSERT_TRUE(
      platform::CreateShortcut(u"alice", SpecialFolder::Programs, u"\\Orvex\\Connect to alice.lnk", u"d").Succeeded());
  EXPECT_EQ(ModeOf(folders_.Expected(SpecialFolder::Desktop) + u"/Orvex alice.desktop"), 0755u);
  EXPECT_EQ(ModeOf(folders_.Expected(SpecialFolder::Programs) + u"/Orvex/Connect to alice.desktop"), 0644u);
}

TEST_F(XdgFoldersTest, EntryWithoutDescriptionIsNamedAfterItsFile) {
  ASSERT_TRUE(platform::CreateShortcut(u"", SpecialFolder::Desktop, u"\\Orvex bob.lnk", u"").Succeeded());
  std::ifstream in(std::filesystem::path(folders_.Expected(SpecialFolder::Desktop)) / "Orvex bob.desktop");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\nName=Orvex bob\n"), std::string::npos) << text;
  // With no description the Comment key is left out rather than written empty.
  EXPECT_EQ(text.find("Comment="), std::string::npos) << text;
}

}  // namespace
