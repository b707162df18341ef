// The control wrappers on each window system of the build: list boxes,
// drop-down lists, edit controls and plain windows behave the same on the
// real and on the in-memory window system.
#include <gtest/gtest.h>

#include "platform/ui/ComboBox.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/ListBox.h"
#include "resources/resource.h"
#include "tests/support/WindowSystemCases.h"

namespace {

using namespace platform::ui;

class ControlsTest : public testing::TestWithParam<WindowSystemCase> {
 protected:
  CaseWindowSystem windows_{GetParam()};
};

TEST_P(ControlsTest, ListBoxInsertsAtTheTopAndFindsIgnoringCase) {
  RunInDialog(IDD_REMOVE_DIALOG, [](Dialog& dialog) {
    const ListBox list(dialog.Control(IDC_CONNECTIONS));
    // Inserted at position 0, against the list's sort style.
    for (const char16_t* name : {u"bravo", u"alpha", u"Charlie.x"}) EXPECT_EQ(list.InsertAt(0, name), 0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemText(0), u"Charlie.x");
    EXPECT_EQ(list.ItemText(2), u"bravo");
    EXPECT_EQ(list.Selected(), -1);

    EXPECT_EQ(list.SelectPrefix(u"AL"), 1);
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(list.SelectPrefix(u"zulu"), -1);
    EXPECT_EQ(list.Selected(), -1);
    EXPECT_EQ(list.FindExact(u"CHARLIE.X"), 0);
    EXPECT_EQ(list.FindExact(u"charlie"), -1);

    list.Select(2);
    EXPECT_TRUE(list.Delete(0));
    EXPECT_EQ(list.Selected(), 1) << "the selection moves with its item";
    EXPECT_TRUE(list.Delete(1));
    EXPECT_EQ(list.Selected(), -1) << "deleting the selected item clears the selection";
    EXPECT_FALSE(list.Delete(5));
    EXPECT_EQ(list.ItemText(5), u"");
  });
}

TEST_P(ControlsTest, DropDownListKeepsItsItemsInOrderWithOneSelection) {
  RunInDialog(IDD_CREATE_DIALOG, [](Dialog& dialog) {
    ComboBox box(dialog.Control(IDC_PROTOCOL));
    platform::DropDownList& list = box;
    for (const char16_t* label : {u"Auto", u"UDP", u"TCP"}) list.Add(label);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Selected(), -1);
    list.Select(1);
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(box.Text(), u"UDP");
    EXPECT_EQ(box.ItemText(2), u"TCP");
    list.Select(7);
    EXPECT_EQ(list.Selected(), -1);
    list.Select(-1);
    EXPECT_EQ(list.Selected(), -1);
  });
}

TEST_P(ControlsTest, EditReplacesItsSelectionAndAppendsAtTheEnd) {
  auto* headless = windows_.Headless();
  RunInDialog(IDD_ORVEXGUI_DIALOG, [&](Dialog& dialog) {
    const EditControl log(dialog.Control(IDC_LOG));
    log.SetText(u"old text");
    log.SelectAll();
    log.ScrollCaretIntoView();
    log.ReplaceSelection(u"Connection logs:");
    EXPECT_EQ(log.Text(), u"Connection logs:");
    log.SelectEnd();
    log.ScrollCaretIntoView();
    log.ReplaceSelection(u"line\r\n");
    EXPECT_EQ(log.Text(), u"Connection logs:line\r\n");
    if (headless) {
      const auto state = headless->State(log.Handle());
      EXPECT_EQ(state->selStart, 22) << "the caret after the inserted text";
      EXPECT_EQ(state->scrolledTo, 16) << "scrolled to where the caret was";
    }

    // The limit is on typing: text the program sets is whole.
    const EditControl server(dialog.Control(IDC_SERVER));
    server.LimitText(4);
    server.SetText(u"longer than four");
    EXPECT_EQ(server.Text(), u"longer than four");
  });
}

TEST_P(ControlsTest, WindowsShowHideEnableAndCarryIcons) {
  RunInDialog(IDD_ORVEXGUI_DIALOG, [](Dialog& dialog) {
    const Window submit = dialog.Control(IDC_SUBMIT_LOG);
    EXPECT_FALSE(submit.IsEnabled()) << "disabled by its template";
    submit.Enable(true);
    EXPECT_TRUE(submit.IsEnabled());
    EXPECT_EQ(submit.ControlId(), IDC_SUBMIT_LOG);
    EXPECT_EQ(submit.Text(), u"Submit Log");
    submit.Hide();
    EXPECT_FALSE(submit.IsVisible());

    // One image for each size, the same ones at every load.
    const IconImages idle = CurrentWindowSystem().LoadIconResource(IDI_IDLE);
    ASSERT_NE(idle.bigIcon, IconHandle::None);
    ASSERT_NE(idle.smallIcon, IconHandle::None);
    EXPECT_NE(idle.bigIcon, idle.smallIcon);
    EXPECT_EQ(CurrentWindowSystem().LoadIconResource(IDI_IDLE), idle);
    EXPECT_EQ(CurrentWindowSystem().LoadIconResource(4321), IconImages{});
    dialog.Self().SetIcons(idle);
    EXPECT_EQ(static_cast<IconHandle>(dialog.Self().Send(Msg::GetIcon, IconSize::Big)), idle.bigIcon);
    EXPECT_EQ(static_cast<IconHandle>(dialog.Self().Send(Msg::GetIcon, IconSize::Small)), idle.smallIcon);
    dialog.Self().SetText(u"Orvex - Default");
    EXPECT_EQ(dialog.Self().Text(), u"Orvex - Default");
  });
}

INSTANTIATE_TEST_SUITE_P(Systems, ControlsTest, testing::ValuesIn(WindowSystemCases()), CaseName());

}  // namespace
