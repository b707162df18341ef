// The remove wizard on the in-memory window system: the list it builds,
// the question, the removal and its failures.
#include "profiles/COrvexRemoveDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/FolderListing.h"
#include "platform/ui/MessageBoxes.h"
#include "resources/resource.h"
#include "tests/profiles/WizardFixture.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using platform::SpecialFolder;

// Copies each UTF-16 unit into one char, so it is exact for ASCII alone. The code-page test below
// builds its file names with std::filesystem::path instead, because U+03A9 would be cut down to a
// single byte here.
std::string Narrow(const std::u16string& ascii) { return std::string(ascii.begin(), ascii.end()); }

class RemoveWizardTest : public testing::Test, public WizardFixture {
 protected:
  // A connection's two files, and its shortcuts when `shortcuts`.
  void MakeConnection(const std::u16string& name, bool shortcuts) {
    Write(Narrow(name) + ".ovpn", "#Orvex UDP 10.0.0.1 993\r\n");
    Write(Narrow(name) + ".pass", "user\r\npw\r\n");
    if (!shortcuts) return;
    ASSERT_TRUE(platform::CreateShortcut(name, SpecialFolder::Programs, FormatText(TextId::StartMenuShortcutPath, name),
                                         u"Connect to Orvex " + name)
                    .Succeeded());
    ASSERT_TRUE(platform::CreateShortcut(name, SpecialFolder::Desktop, FormatText(TextId::DesktopShortcutPath, name),
                                         u"Connect to Orvex " + name)
                    .Succeeded());
  }

  // Runs the wizard on the program folder; `user` acts on it, then Quit.
  void RunWizard(const std::function<void(WindowHandle)>& user) {
    COrvexRemoveDlg wizard(Folder().u16string());
    const ui::DialogResult result = RunDialog(wizard, [&](WindowHandle dialog) {
      user(dialog);
      EXPECT_TRUE(windows_.Exists(dialog));  // Remove never closes it
      Click(dialog, ui::CommandId::Cancel);
    });
    EXPECT_EQ(result, ui::CommandId::Cancel);
  }

  platform::ui::model::WindowState List(WindowHandle dialog) {
    return *windows_.State(windows_.DialogItem(dialog, IDC_CONNECTIONS));
  }

  // Looks the name up first, as the list's order depends on the folder listing. With the items
  // {other, name} it chooses position 1; a name that is not listed gives false and leaves the
  // selection alone.
  bool Select(WindowHandle dialog, const std::u16string& name) {
    const auto items = List(dialog).items;
    const auto at = std::find(items.begin(), items.end(), name);
    // The comparison with end() must stand first: it keeps a name that was not found from being
    // turned into an index one past the last item.
    return at != items.end() &&
           platform::headless::Choose(windows_, dialog, IDC_CONNECTIONS, static_cast<int>(at - items.begin()));
  }

  void ExpectBox(std::size_t index, const std::u16string& text, const std::u16string& name, std::uint32_t style) {
    const auto boxes = windows_.MessageBoxes();
    ASSERT_GT(boxes.size(), index);
    EXPECT_EQ(boxes[index].text, text);
    EXPECT_EQ(boxes[index].caption, u"Orvex - Remove " + name);
    EXPECT_EQ(boxes[index].style, style);
  }
  // Selects the one listed connection and clicks Remove; the list is
  // empty afterwards.
  void RemoveTheOnlyConnection(const std::u16string& name) {
    RunWizard([&](WindowHandle dialog) {
      ASSERT_TRUE(Select(dialog, name));
      Click(dialog, ui::CommandId::Ok);
      EXPECT_TRUE(List(dialog).items.empty());
    });
  }
  void ExpectQuestion(std::size_t index, const std::u16string& name) {
    ExpectBox(index, u"Do you want to remove connection " + name + u"?", name,
              ui::MessageBoxStyle::YesNo | ui::MessageBoxStyle::IconWarning);
  }
  void ExpectError(std::size_t index, StringId message, const std::u16string& name) {
    ExpectBox(index, LoadText(message), name, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconError);
  }

  // Goes through Narrow, so it is for ASCII names; the code-page test asks Exists with a wide path
  // instead.
  bool HasFile(const std::u16string& name, const char* ending) const { return Exists(Narrow(name) + ending); }
};

TEST_F(RemoveWizardTest, OpensWithItsTexts) {
  RunWizard([&](WindowHandle dialog) {
    EXPECT_EQ(windows_.State(dialog)->text, u"Orvex - Remove connection");
    EXPECT_TRUE(Text(dialog, IDC_REMOVE_INTRO).starts_with(u"This wizard will remove Orvex connection.\r\n"));
    EXPECT_EQ(Text(dialog, ui::CommandId::Ok), u"Remove");
    EXPECT_EQ(Text(dialog, ui::CommandId::Cancel), u"Quit");
    EXPECT_EQ(windows_.Font(windows_.State(windows_.DialogItem(dialog, IDC_CONNECTIONS))->font)->height, -11);
  });
}

TEST_F(RemoveWizardTest, EmptyFolderGivesAnEmptyListAndRemoveDoesNothing) {
  Write("OrvexGUI.tpl", "dev tun\r\n");
  RunWizard([&](WindowHandle dialog) {
    EXPECT_TRUE(List(dialog).items.empty());
    EXPECT_EQ(List(dialog).selected, -1);
    Click(dialog, ui::CommandId::Ok);
  });
  EXPECT_TRUE(windows_.MessageBoxes().empty());
}

TEST_F(RemoveWizardTest, ListsTheTitlesInReverseFinderOrderWithTheTopOneSelected) {
  // Each name tries one rule: "x.y.ovpn" loses just its last ending, "Upper.OVPN" matches whatever
  // the case, and "a.pass", "b.ovpn.bak" and the template do not end in .ovpn and stay out.
  for (const char* file : {"b.ovpn", "a.ovpn", "x.y.ovpn", "Upper.OVPN", "a.pass", "b.ovpn.bak", "OrvexGUI.tpl"})
    Write(file, "#Orvex UDP 10.0.0.1 993\r\n");
  // The order in which a folder is listed depends on the file system, so the expectation is built
  // from a listing of the same folder. Inserting at the front reverses it: a, b, x.y becomes x.y,
  // b, a.
  std::vector<std::u16string> expected;
  for (const auto& entry : platform::ListFolder(Folder().u16string() + u"\\*.ovpn").entries)
    expected.insert(expected.begin(), entry.title);
  // The list above comes from the same listing the test relies on, so its titles are checked
  // against fixed ones first. Sorting makes that independent of the order; "Upper" leads because
  // capitals have lower code units than small letters.
  std::vector<std::u16string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(sorted, (std::vector<std::u16string>{u"Upper", u"a", u"b", u"x.y"}));

  RunWizard([&](WindowHandle dialog) {
    EXPECT_EQ(List(dialog).items, expected);
    EXPECT_EQ(List(dialog).selected, 0);
  });
}

TEST_F(RemoveWizardTest, NamesThatNameNoFileOfTheFolderAreNotListed) {
  // Their titles are dots only.
  for (const char16_t* file : {u"..ovpn", u"...ovpn", u"kept.ovpn"})
    Write(std::filesystem::path(file), "#Orvex UDP 10.0.0.1 993\r\n");
  // Without their ending the first two files leave "." and "..", which in a path mean the folder
  // itself and its parent. The wizard has to drop them, since a removal by such a title would not
  // name a connection's files.
  RunWizard([&](WindowHandle dialog) { EXPECT_EQ(List(dialog).items, std::vector<std::u16string>{u"kept"}); });
}

// A connection made by hand under a name outside the code page is listed
// by its wide name and removed by it, with its shortcuts.
TEST_F(RemoveWizardTest, HandMadeConnectionOutsideTheCodePageIsRemoved) {
  const std::u16string name = FreshName("mega", u"\u03A9");
  Write(std::filesystem::path(name + u".ovpn"), "remote 10.0.0.1 1194 udp\r\n");
  Write(std::filesystem::path(name + u".pass"), "user\r\npw\r\n");
  ASSERT_TRUE(platform::CreateShortcut(name, SpecialFolder::Programs, FormatText(TextId::StartMenuShortcutPath, name),
                                       u"Connect to Orvex " + name)
                  .Succeeded());
  ASSERT_TRUE(platform::CreateShortcut(name, SpecialFolder::Desktop, FormatText(TextId::DesktopShortcutPath, name),
                                       u"Connect to Orvex " + name)
                  .Succeeded());
  RemoveTheOnlyConnection(name);
  ASSERT_EQ(windows_.MessageBoxes().size(), 1u);
  ExpectQuestion(0, name);
  EXPECT_FALSE(Exists(std::filesystem::path(name + u".ovpn")));
  EXPECT_FALSE(Exists(std::filesystem::path(name + u".pass")));
  EXPECT_FALSE(StartMenuShortcut(name));
  EXPECT_FALSE(DesktopShortcut(name));
}

TEST_F(RemoveWizardTest, AnsweringNoChangesNothing) {
  const std::u16string name = FreshName("kept");
  ASSERT_NO_FATAL_FAILURE(MakeConnection(name, true));
  windows_.QueueMessageBoxAnswer(ui::CommandId::No);
  RunWizard([&](WindowHandle dialog) {
    ASSERT_TRUE(Select(dialog, name));
    Click(dialog, ui::CommandId::Ok);
    EXPECT_EQ(List(dialog).items, std::vector<std::u16string>{name});
  });
  ASSERT_EQ(windows_.MessageBoxes().size(), 1u);
  ExpectQuestion(0, name);
  EXPECT_TRUE(HasFile(name, ".ovpn"));
  EXPECT_TRUE(HasFile(name, ".pass"));
  EXPECT_TRUE(StartMenuShortcut(name));
  EXPECT_TRUE(DesktopShortcut(name));
}

TEST_F(RemoveWizardTest, YesRemovesShortcutsFilesAndTheNameThenRemoveAgainDoesNothing) {
  const std::u16string name = FreshName("gone");
  const std::u16string other = FreshName("other");
  ASSERT_NO_FATAL_FAILURE(MakeConnection(name, true));
  ASSERT_NO_FATAL_FAILURE(MakeConnection(other, false));
  RunWizard([&](WindowHandle dialog) {
    ASSERT_TRUE(Select(dialog, name));
    Click(dialog, ui::CommandId::Ok);
    EXPECT_EQ(List(dialog).items, std::vector<std::u16string>{other});
    EXPECT_EQ(List(dialog).selected, -1);
    Click(dialog, ui::CommandId::Ok);  // nothing selected
  });
  ASSERT_EQ(windows_.MessageBoxes().size(), 1u);
  ExpectQuestion(0, name);
  EXPECT_FALSE(HasFile(name, ".ovpn"));
  EXPECT_FALSE(HasFile(name, ".pass"));
  EXPECT_FALSE(StartMenuShortcut(name));
  EXPECT_FALSE(DesktopShortcut(name));
  EXPECT_TRUE(HasFile(other, ".ovpn"));
}

TEST_F(RemoveWizardTest, ReadOnlyFilesAreRemoved) {
  // Connection files copied from a ZIP archive or a CD arrive read-only.
  const std::u16string name = FreshName("readonly");
  ASSERT_NO_FATAL_FAILURE(MakeConnection(name, true));
  for (const char* ending : {".ovpn", ".pass"})
    std::filesystem::permissions(Folder() / (Narrow(name) + ending),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  RemoveTheOnlyConnection(name);
  ASSERT_EQ(windows_.MessageBoxes().size(), 1u);
  ExpectQuestion(0, name);
  EXPECT_FALSE(HasFile(name, ".ovpn"));
  EXPECT_FALSE(HasFile(name, ".pass"));
}

TEST_F(RemoveWizardTest, HandMadeConnectionWithoutStartMenuFolderShowsTheStartMenuFailureAndIsRemoved) {
  // A start-menu folder of its own that does not exist, whatever other
  // tests have made in the shared one.
  const std::u16string folder = FreshName("orvex-none");
  UseLanguageFile("270=\\\\" + Narrow(folder) + "\\\\Connect to %s.lnk\n");
  const std::u16string name = FreshName("byhand");
  ASSERT_NO_FATAL_FAILURE(MakeConnection(name, false));
  RemoveTheOnlyConnection(name);
  ASSERT_EQ(windows_.MessageBoxes().size(), 2u);
  ExpectQuestion(0, name);
  ExpectError(1, TextId::RemoveStartMenuShortcutFailed, name);
  EXPECT_FALSE(HasFile(name, ".ovpn"));
  EXPECT_FALSE(HasFile(name, ".pass"));
}

TEST_F(RemoveWizardTest, CredentialsThatCannotBeDeletedKeepTheConfigurationAndTheNameUntilRemovedAgain) {
  const std::u16string name = FreshName("stuck");
  ASSERT_NO_FATAL_FAILURE(MakeConnection(name, true));
  // A folder where the credentials file should be: it cannot be deleted
  // as a file.
  ASSERT_TRUE(std::filesystem::remove(Folder() / (Narrow(name) + ".pass")));
  ASSERT_TRUE(std::filesystem::create_directory(Folder() / (Narrow(name) + ".pass")));
  Write(std::filesystem::path(Narrow(name) + ".pass") / "inside", "x");

  RunWizard([&](WindowHandle dialog) {
    ASSERT_TRUE(Select(dialog, name));
    Click(dialog, ui::CommandId::Ok);
    EXPECT_EQ(List(dialog).items, std::vector<std::u16string>{name});
    EXPECT_TRUE(HasFile(name, ".ovpn"));
    EXPECT_FALSE(StartMenuShortcut(name));
    EXPECT_FALSE(DesktopShortcut(name));

    // Once the obstacle is gone, Remove again does the rest.
    std::filesystem::remove_all(Folder() / (Narrow(name) + ".pass"));
    Click(dialog, ui::CommandId::Ok);
    EXPECT_TRUE(List(dialog).items.empty());
  });
  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  ExpectQuestion(0, name);
  ExpectError(1, TextId::RemoveConfigFailed, name);
  ExpectQuestion(2, name);
  EXPECT_FALSE(HasFile(name, ".ovpn"));
}

}  // namespace

}  // namespace orvex
