// The create wizard while another program (a virus scanner, the search
// indexer, backup software) holds the new configuration file open without
// delete sharing for longer than the write waits: the system's reason is
// shown, and no shortcut is made for a connection whose files were not
// written.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/ui/MessageBoxes.h"
#include "profiles/COrvexCreateDlg.h"
#include "resources/resource.h"
#include "tests/profiles/WizardFixture.h"
#include "tests/support/win32/HeldOpenFile.h"

namespace {

using namespace platform::ui;

class HeldProfileFileTest : public testing::Test, public WizardFixture {};

std::u16string FailureText(std::uint32_t error) {
  return ProfileWriteFailureText({TextId::ConfigPath, {platform::FileWriteStep::Replace, error}});
}

TEST_F(HeldProfileFileTest, HeldForLongerIsShownAndNoShortcutIsMade) {
  const std::u16string name = FreshName("held");
  HeldOpenFile holder(Folder() / (name + u".ovpn"));
  ASSERT_TRUE(holder.Held());
  COrvexCreateDlg wizard(Folder().u16string());
  const MessageResult result = RunDialog(wizard, [&](WindowHandle dialog) {
    Type(dialog, IDC_SERVER, u"10.0.0.1");
    Type(dialog, IDC_USER, name);
    Type(dialog, IDC_PASSWORD, u"Pw.s3cret-42");
    Click(dialog, CommandId::Ok);
    EXPECT_TRUE(windows_.Exists(dialog));
    Click(dialog, CommandId::Cancel);
  });
  EXPECT_EQ(result, CommandId::Cancel);
  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text == FailureText(ERROR_SHARING_VIOLATION) || boxes[0].text == FailureText(ERROR_ACCESS_DENIED))
      << platform::WideToNarrow(boxes[0].text);
  EXPECT_EQ(boxes[0].caption, u"Orvex - Fail to create new connection");
  EXPECT_FALSE(Exists(name + u".pass"));
  EXPECT_FALSE(StartMenuShortcut(name));
  EXPECT_FALSE(DesktopShortcut(name));
}

}  // namespace
