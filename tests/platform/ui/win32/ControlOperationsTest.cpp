// The typed control operations of the Win32 window system on the real
// controls of the program's dialogs, where tests/platform/ui (on both
// window systems) does not reach: inserting and deleting items, the typing
// limit, check boxes and fonts.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>

#include "platform/ui/WindowInspection.h"
#include "resources/resource.h"
#include "tests/platform/ui/win32/RecordingHost.h"
#include "tests/support/NamedCase.h"

namespace {

namespace ui = platform::ui;
using platform::win32::FromHwnd;

// Runs `body` on the controls of dialog `templateId` and ends the dialog.
void OnDialog(int templateId, const std::function<void(ui::WindowSystem&, ui::WindowHandle)>& body) {
  RecordingHost host([&](HWND dialog) {
    body(ui::NativeWindowSystem(), FromHwnd(dialog));
    EndDialog(dialog, ui::CommandId::Cancel);
  });
  host.Run(templateId);
}

struct ListCase : NamedCase {
  int templateId;
  int controlId;
  ui::ListKind kind;
};

class ItemListEditingTest : public testing::TestWithParam<ListCase> {};

// Inserting puts an item where asked, whatever the list's sort style;
// deleting takes one out. Adding, finding and selecting are shown on both
// window systems (tests/platform/ui).
TEST_P(ItemListEditingTest, InsertAndDeleteWhereAsked) {
  OnDialog(GetParam().templateId, [](ui::WindowSystem& system, ui::WindowHandle dialog) {
    const ui::WindowHandle list = system.DialogItem(dialog, GetParam().controlId);
    const ui::ListKind kind = GetParam().kind;
    EXPECT_EQ(system.AddItem(list, kind, u"b"), 0);
    EXPECT_EQ(system.InsertItem(list, kind, -1, u"a"), 1) << "at the end";
    EXPECT_EQ(system.InsertItem(list, kind, 0, u"z"), 0) << "at the top";
    EXPECT_EQ(system.ItemCount(list, kind), 3);
    EXPECT_EQ(system.ItemText(list, kind, 0), u"z");
    EXPECT_EQ(system.ItemText(list, kind, 2), u"a");
    EXPECT_EQ(system.ItemText(list, kind, -1), u"");

    EXPECT_TRUE(system.DeleteItem(list, kind, 0));
    EXPECT_FALSE(system.DeleteItem(list, kind, 2)) << "past the end";
    EXPECT_FALSE(system.DeleteItem(list, kind, -1));
    EXPECT_EQ(system.ItemCount(list, kind), 2);
    EXPECT_EQ(system.ItemText(list, kind, 0), u"b");
  });
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ItemListEditingTest,
    testing::Values(ListCase{{"SortedListBox"}, IDD_REMOVE_DIALOG, IDC_CONNECTIONS, ui::ListKind::ListBox},
                    ListCase{{"DropDown"}, IDD_CREATE_DIALOG, IDC_PROTOCOL, ui::ListKind::DropDown}),
    CaseName());

TEST(EditControlTest, SelectionToTheEndAndTheTypingLimit) {
  OnDialog(IDD_ORVEXGUI_DIALOG, [](ui::WindowSystem& system, ui::WindowHandle dialog) {
    const ui::WindowHandle edit = system.DialogItem(dialog, IDC_SERVER);
    system.SetText(edit, u"10.0.0.1");
    system.SelectText(edit, 0, 2);
    system.ReplaceSelection(edit, u"192");
    system.SelectText(edit, 4, -1);
    system.ReplaceSelection(edit, u"");
    EXPECT_EQ(system.Text(edit), u"192.");

    ui::WindowInspection& inspection = ui::NativeWindowInspection();
    system.LimitText(edit, 64);
    EXPECT_EQ(inspection.TextLimit(edit), 64);
    // No limit of its own: as much as the control holds, which for a
    // multi-line edit is more than an int can say.
    system.LimitText(edit, 0);
    EXPECT_EQ(inspection.TextLimit(edit), 0x7FFFFFFE);
    const ui::WindowHandle log = system.DialogItem(dialog, IDC_LOG);
    system.LimitText(log, 0);
    EXPECT_EQ(inspection.TextLimit(log), INT_MAX);
  });
}

TEST(CheckBoxTest, CheckedStateRoundTrips) {
  OnDialog(IDD_CREATE_DIALOG, [](ui::WindowSystem& system, ui::WindowHandle dialog) {
    const ui::WindowHandle box = system.DialogItem(dialog, IDC_DESKTOP_SHORTCUT);
    system.SetChecked(box, true);
    EXPECT_TRUE(system.IsChecked(box));
    system.SetChecked(box, false);
    EXPECT_FALSE(system.IsChecked(box));
  });
}

TEST(FontTest, SetFontAndMeasure) {
  OnDialog(IDD_REMOVE_DIALOG, [](ui::WindowSystem& system, ui::WindowHandle dialog) {
    const ui::WindowHandle list = system.DialogItem(dialog, IDC_CONNECTIONS);
    const ui::FontHandle font = system.NewFont({-20, FW_BOLD, false, DEFAULT_CHARSET, u"Tahoma"});
    ASSERT_NE(font, ui::FontHandle::None);
    const ui::FontHandle before = system.Font(list);
    system.SetFont(list, font, false);
    EXPECT_EQ(system.Font(list), font);
    const ui::FontMeasure measure = system.MeasureFont(list, font, "MMMM");
    EXPECT_GE(measure.charHeight, 20);
    EXPECT_GT(measure.textWidth, 0);
    EXPECT_EQ(system.Font(list), font) << "measuring leaves the control's font alone";
    system.SetFont(list, before, false);
    system.DeleteFont(font);
  });
}

}  // namespace
