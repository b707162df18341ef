// The version the shell is asked to take for the window's icon: after an
// add, and after a modify that finds an icon whose add the window took for
// failed (a shell that answered too late but made it).
#include <gtest/gtest.h>

#include "platform/ui/NativeWindowSystem.h"
#include "platform/ui/win32/DialogProcedure.h"
#include "platform/ui/win32/Handles.h"
#include "platform/ui/win32/NotifyIconData.h"
#include "resources/resource.h"
#include "tests/platform/ui/win32/RecordingHost.h"

namespace {

namespace ui = platform::ui;
namespace win32 = platform::win32;

ui::NotifyIconRecord IconOf(HWND dialog) {
  ui::NotifyIconRecord record;
  record.owner = win32::FromHwnd(dialog);
  record.flags = ui::NotifyIconFlag::Message | ui::NotifyIconFlag::Icon | ui::NotifyIconFlag::Tip;
  record.icon = ui::NativeWindowSystem().LoadIconResource(IDI_IDLE).smallIcon;
  ui::SetRecordText(record.tip, u"Orvex - Default");
  return record;
}

TEST(IconVersionTest, IconFoundByAModifyIsAskedForTheVersionAsAnAddedOneIs) {
  bool afterAdd = false;
  bool afterFailedAdd = true;
  bool afterModify = false;
  RecordingHost host([&](HWND dialog) {
    ui::WindowSystem& system = ui::NativeWindowSystem();
    const ui::NotifyIconRecord record = IconOf(dialog);
    ASSERT_TRUE(system.NotifyIcon(ui::NotifyIconAction::Add, record));
    afterAdd = win32::IconInVersion4(dialog);
    ASSERT_TRUE(system.NotifyIcon(ui::NotifyIconAction::Delete, record));

    // The shell makes the add, and the window hears nothing of it.
    NOTIFYICONDATAW data = win32::ShellIconData(record);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    EXPECT_FALSE(system.NotifyIcon(ui::NotifyIconAction::Add, record));
    afterFailedAdd = win32::IconInVersion4(dialog);
    EXPECT_TRUE(system.NotifyIcon(ui::NotifyIconAction::Modify, record));
    afterModify = win32::IconInVersion4(dialog);
    EXPECT_TRUE(system.NotifyIcon(ui::NotifyIconAction::Delete, record));
    EndDialog(dialog, ui::CommandId::Cancel);
  });
  host.Run(IDD_ORVEXGUI_DIALOG);
  EXPECT_TRUE(afterAdd) << "the shell does not take version 4";
  EXPECT_FALSE(afterFailedAdd);
  EXPECT_TRUE(afterModify) << "the icon found by the modify was not asked for its version";
}

}  // namespace
