// The typed control operations of the Win32 window system on the real
// controls of the program's dialogs.
#include <gtest/gtest.h>

#include <windows.h>

#include "resources/resource.h"
#include "tests/platform/win32/ui/RecordingHost.h"
#include "tests/support/NamedCase.h"

namespace {

using namespace platform::ui;
using platform::win32::FromHwnd;

// Runs `body` on the controls of dialog `templateId` and ends the dialog.
void OnDialog(int templateId, const std::function<void(WindowSystem&, WindowHandle)>& body) {
  RecordingHost host([&](HWND dialog) {
    body(NativeWindowSystem(), FromHwnd(dialog));
    EndDialog(dialog, CommandId::Cancel);
  });
  host.Run(templateId);
}

struct ListCase : NamedCase {
  int templateId;
  int controlId;
  ListKind kind;
};

class ItemListTest : public testing::TestWithParam<ListCase> {};

TEST_P(ItemListTest, ItemsSelectionAndSearch) {
  OnDialog(GetParam().templateId, [](WindowSystem& system, WindowHandle dialog) {
    const WindowHandle list = system.DialogItem(dialog, GetParam().controlId);
    const ListKind kind = GetParam().kind;
    while (system.ItemCount(list, kind) > 0) system.DeleteItem(list, kind, 0);
    EXPECT_EQ(system.AddItem(list, kind, u"Office"), 0);
    EXPECT_EQ(system.InsertItem(list, kind, -1, u"home"), 1);
    EXPECT_EQ(system.InsertItem(list, kind, 0, u"Lab"), 0);
    EXPECT_EQ(system.ItemCount(list, kind), 3);
    EXPECT_EQ(system.ItemText(list, kind, 2), u"home");
    EXPECT_EQ(system.ItemText(list, kind, 3), u"");
    EXPECT_EQ(system.ItemText(list, kind, -1), u"");

    EXPECT_EQ(system.FindItem(list, kind, u"HOME", ItemMatch::Whole), 2);
    EXPECT_EQ(system.FindItem(list, kind, u"off", ItemMatch::Prefix), 1);
    EXPECT_EQ(system.FindItem(list, kind, u"off", ItemMatch::Whole), -1);
    EXPECT_EQ(system.FindItem(list, kind, u"x", ItemMatch::Prefix), -1);

    EXPECT_EQ(system.SelectedItem(list, kind), -1);
    system.SelectItem(list, kind, 1);
    EXPECT_EQ(system.SelectedItem(list, kind), 1);
    system.SelectItem(list, kind, 3);
    EXPECT_EQ(system.SelectedItem(list, kind), -1) << "past the end clears";
    system.SelectItem(list, kind, 2);
    system.SelectItem(list, kind, -1);
    EXPECT_EQ(system.SelectedItem(list, kind), -1);

    EXPECT_TRUE(system.DeleteItem(list, kind, 0));
    EXPECT_FALSE(system.DeleteItem(list, kind, 5));
    EXPECT_EQ(system.ItemCount(list, kind), 2);
  });
}

INSTANTIATE_TEST_SUITE_P(Lists, ItemListTest,
                         testing::Values(ListCase{{"ListBox"}, IDD_REMOVE_DIALOG, IDC_CONNECTIONS, ListKind::ListBox},
                                         ListCase{{"DropDown"}, IDD_CREATE_DIALOG, IDC_PROTOCOL, ListKind::DropDown}),
                         CaseName());

TEST(ItemListTest, SortedListPutsAddedItemsInOrderButInsertedOnesWhereAsked) {
  OnDialog(IDD_REMOVE_DIALOG, [](WindowSystem& system, WindowHandle dialog) {
    const WindowHandle list = system.DialogItem(dialog, IDC_CONNECTIONS);
    constexpr ListKind kind = ListKind::ListBox;
    EXPECT_EQ(system.AddItem(list, kind, u"b"), 0);
    EXPECT_EQ(system.AddItem(list, kind, u"C"), 1);
    EXPECT_EQ(system.AddItem(list, kind, u"a"), 0);
    EXPECT_EQ(system.InsertItem(list, kind, 0, u"z"), 0);
    EXPECT_EQ(system.ItemText(list, kind, 0), u"z");
    EXPECT_EQ(system.ItemText(list, kind, 3), u"C");
  });
}

TEST(EditControlTest, SelectionReplacementAndLimit) {
  OnDialog(IDD_CREATE_DIALOG, [](WindowSystem& system, WindowHandle dialog) {
    const WindowHandle edit = system.DialogItem(dialog, IDC_SERVER);
    system.SetText(edit, u"10.0.0.1");
    EXPECT_EQ(system.Text(edit), u"10.0.0.1");
    system.SelectText(edit, 0, 2);
    system.ReplaceSelection(edit, u"192");
    EXPECT_EQ(system.Text(edit), u"192.0.0.1");
    system.SelectTextEnd(edit);
    system.ReplaceSelection(edit, u"0");
    EXPECT_EQ(system.Text(edit), u"192.0.0.10");
    system.SelectText(edit, 4, -1);
    system.ReplaceSelection(edit, u"");
    EXPECT_EQ(system.Text(edit), u"192.");
    system.ScrollCaretIntoView(edit);

    system.LimitText(edit, 64);
    EXPECT_EQ(system.TextLimit(edit), 64);
    system.SetText(edit, std::u16string(100, u'x'));
    EXPECT_EQ(system.Text(edit).size(), 100u) << "text set by the program is not limited";
  });
}

TEST(CheckBoxTest, CheckedStateRoundTrips) {
  OnDialog(IDD_CREATE_DIALOG, [](WindowSystem& system, WindowHandle dialog) {
    const WindowHandle box = system.DialogItem(dialog, IDC_DESKTOP_SHORTCUT);
    system.SetChecked(box, true);
    EXPECT_TRUE(system.IsChecked(box));
    system.SetChecked(box, false);
    EXPECT_FALSE(system.IsChecked(box));
  });
}

TEST(WindowIconsTest, BigAndSmallIconsRoundTrip) {
  OnDialog(IDD_REMOVE_DIALOG, [](WindowSystem& system, WindowHandle dialog) {
    const IconImages icons = system.LoadIconResource(IDI_CONNECTED);
    ASSERT_NE(icons.bigIcon, IconHandle::None);
    system.SetIcons(dialog, icons);
    EXPECT_EQ(system.Icons(dialog), icons);
  });
}

TEST(FontTest, SetFontAndMeasure) {
  OnDialog(IDD_REMOVE_DIALOG, [](WindowSystem& system, WindowHandle dialog) {
    const WindowHandle list = system.DialogItem(dialog, IDC_CONNECTIONS);
    const FontHandle font = system.NewFont({-20, FW_BOLD, false, DEFAULT_CHARSET, u"Tahoma"});
    ASSERT_NE(font, FontHandle::None);
    const FontHandle before = system.Font(list);
    system.SetFont(list, font, false);
    EXPECT_EQ(system.Font(list), font);
    const FontMeasure measure = system.MeasureFont(list, font, "MMMM");
    EXPECT_GE(measure.charHeight, 20);
    EXPECT_GT(measure.textWidth, 0);
    EXPECT_EQ(system.Font(list), font) << "measuring leaves the control's font alone";
    system.SetFont(list, before, false);
    system.DeleteFont(font);
  });
}

}  // namespace
