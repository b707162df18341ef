#pragma once
// A wizard on the in-memory window system, with a scratch program folder
// and scratch special folders for its files and shortcuts. The test is the
// user: its actions run on the wizard's thread once the wizard is shown.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/OleSession.h"
#include "platform/Shortcuts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/headless/UserActions.h"
#include "profiles/COrvexCreateDlg.h"
#include "resources/resource.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/support/ShortcutFiles.h"
#include "tests/support/UniqueName.h"

namespace orvex {

class WizardFixture : public ProfileFixture {
 public:
  using WindowHandle = platform::ui::WindowHandle;

  ~WizardFixture() {
    // Under wine the special folders are shared by the work tree's tests.
    for (const std::u16string& name : names_) {
      (void)platform::DeleteShortcut(platform::SpecialFolder::Programs, StartMenuLink(name));
      (void)platform::DeleteShortcut(platform::SpecialFolder::Desktop, DesktopLink(name));
    }
  }

  // A lower-case connection name of this test alone, after `prefix`.
  std::u16string FreshName(std::string_view stem, std::u16string_view prefix = u"") {
    names_.push_back(std::u16string(prefix) + UniqueWideName(stem));
    return names_.back();
  }

  // Runs `dialog` modally; `user` acts on it once it is shown, on its
  // thread. Gives the dialog's result.
  template <typename Dialog>
  platform::ui::DialogResult RunDialog(Dialog& dialog, std::function<void(WindowHandle)> user) {
    windows_.WhenShown(dialog.TemplateId(), std::move(user));
    return dialog.DoModal();
  }

  // The built-in relative paths of a connection's two shortcuts.
  static std::u16string StartMenuLink(const std::u16string& name) { return u"\\Orvex\\Connect to " + name + u".lnk"; }
  static std::u16string DesktopLink(const std::u16string& name) { return u"\\Orvex " + name + u".lnk"; }
  static std::optional<ShortcutFields> StartMenuShortcut(const std::u16string& name) {
    return ReadLink(platform::SpecialFolder::Programs, StartMenuLink(name));
  }
  static std::optional<ShortcutFields> DesktopShortcut(const std::u16string& name) {
    return ReadLink(platform::SpecialFolder::Desktop, DesktopLink(name));
  }

  // Creates connection `name` in the create wizard while its configuration
  // cannot be written: the wizard must show one failure box, one of
  // `texts`, stay open, and make neither the credentials nor a shortcut.
  void ExpectCreateStopsAtTheFiles(const std::u16string& name, const std::vector<std::u16string>& texts) {
    COrvexCreateDlg wizard(Folder().u16string());
    const platform::ui::DialogResult result = RunDialog(wizard, [&](WindowHandle dialog) {
      Type(dialog, IDC_SERVER, u"10.0.0.1");
      Type(dialog, IDC_USER, name);
      Type(dialog, IDC_PASSWORD, u"Pw.s3cret-42");
      Click(dialog, platform::ui::CommandId::Ok);
      EXPECT_TRUE(windows_.Exists(dialog));
      Click(dialog, platform::ui::CommandId::Cancel);
    });
    EXPECT_EQ(result, platform::ui::CommandId::Cancel);
    const auto boxes = windows_.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(std::find(texts.begin(), texts.end(), boxes[0].text), texts.end())
        << platform::WideToNarrow(boxes[0].text);
    EXPECT_EQ(boxes[0].caption, u"Orvex - Fail to create new connection");
    EXPECT_EQ(boxes[0].style, platform::ui::MessageBoxStyle::Ok | platform::ui::MessageBoxStyle::IconError);
    EXPECT_FALSE(Exists(std::filesystem::path(name + u".pass")));
    EXPECT_FALSE(StartMenuShortcut(name));
    EXPECT_FALSE(DesktopShortcut(name));
  }

  bool Click(WindowHandle dialog, int id) { return platform::headless::Click(windows_, dialog, id); }
  bool Type(WindowHandle dialog, int id, const std::u16string& text) {
    return platform::headless::Type(windows_, dialog, id, text);
  }
  std::u16string Text(WindowHandle dialog, int id) { return windows_.State(windows_.DialogItem(dialog, id))->text; }

  platform::headless::HeadlessWindowSystem windows_;

 private:
  static std::optional<ShortcutFields> ReadLink(platform::SpecialFolder folder, const std::u16string& relative) {
    const auto path = platform::ShortcutPath(folder, relative);
    return path ? ReadShortcut(*path) : std::nullopt;
  }

  platform::ui::UseWindowSystem use_{windows_};
  const platform::OleSession ole_;
  const ScratchSpecialFolders specialFolders_;
  std::vector<std::u16string> names_;
};

}  // namespace orvex
