// The control wrappers and the item lists on each window system of the
// build: list boxes, drop-down lists, edit controls and plain windows
// behave the same on the real and on the in-memory window system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/ComboBox.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/ListBox.h"
#include "resources/resource.h"
#include "tests/support/WindowSystemCases.h"

namespace {

namespace ui = platform::ui;

class ControlsTest : public testing::TestWithParam<WindowSystemCase> {
 protected:
  // Built anew for each test, before its body runs. Headless() gives null where the case is not
  // the in-memory system, so checks of inner state depend on it.
  CaseWindowSystem windows_{GetParam()};
};

TEST_P(ControlsTest, ListBoxInsertsAtTheTopAndFindsIgnoringCase) {
  RunInDialog(IDD_REMOVE_DIALOG, [](ui::Dialog& dialog) {
    const ui::ListBox list(dialog.Control(IDC_CONNECTIONS));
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
  RunInDialog(IDD_CREATE_DIALOG, [](ui::Dialog& dialog) {
    ui::ComboBox box(dialog.Control(IDC_PROTOCOL));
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
  RunInDialog(IDD_ORVEXGUI_DIALOG, [&](ui::Dialog& dialog) {
    const ui::EditControl log(dialog.Control(IDC_LOG));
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
    const ui::EditControl server(dialog.Control(IDC_SERVER));
    server.LimitText(4);
    server.SetText(u"longer than four");
    EXPECT_EQ(server.Text(), u"longer than four");
  });
}

// The program's own additions to an edit control stop at the limit on
// typing too, so the log lifts it.
TEST_P(ControlsTest, ReplacingTheSelectionStopsAtTheLimitUntilItIsLifted) {
  auto* headless = windows_.Headless();
  RunInDialog(IDD_ORVEXGUI_DIALOG, [&](ui::Dialog& dialog) {
    const ui::EditControl log(dialog.Control(IDC_LOG));
    const std::u16string lines(20000, u'x');
    for (int i = 0; i < 2; ++i) {
      log.SelectEnd();
      log.ReplaceSelection(lines);
    }
    EXPECT_LT(log.Text().size(), 40000u) << "cut at the default limit";
    if (headless) {
      EXPECT_EQ(log.Text().size(), 30000u);
    }
    log.LimitText(0);
    log.SetText(u"");
    for (int i = 0; i < 2; ++i) {
      log.SelectEnd();
      log.ReplaceSelection(lines);
    }
    EXPECT_EQ(log.Text().size(), 40000u) << "no limit once lifted";
  });
}

TEST_P(ControlsTest, WindowsShowHideEnableAndCarryIcons) {
  auto& inspection = windows_.Inspection();
  RunInDialog(IDD_ORVEXGUI_DIALOG, [&](ui::Dialog& dialog) {
    const ui::Window submit = dialog.Control(IDC_SUBMIT_LOG);
    EXPECT_FALSE(inspection.IsEnabled(submit.Handle())) << "disabled by its template";
    submit.Enable(true);
    EXPECT_TRUE(inspection.IsEnabled(submit.Handle()));
    EXPECT_EQ(submit.ControlId(), IDC_SUBMIT_LOG);
    EXPECT_EQ(submit.Text(), u"Submit Log");
    submit.Hide();
    EXPECT_FALSE(inspection.IsVisible(submit.Handle()));

    // One image for each size, the same ones at every load.
    const ui::IconImages idle = ui::CurrentWindowSystem().LoadIconResource(IDI_IDLE);
    ASSERT_NE(idle.bigIcon, ui::IconHandle::None);
    ASSERT_NE(idle.smallIcon, ui::IconHandle::None);
    EXPECT_NE(idle.bigIcon, idle.smallIcon);
    EXPECT_EQ(ui::CurrentWindowSystem().LoadIconResource(IDI_IDLE), idle);
    EXPECT_EQ(ui::CurrentWindowSystem().LoadIconResource(4321), ui::IconImages{});
    dialog.Self().SetIcons(idle);
    EXPECT_EQ(inspection.Icons(dialog.Handle()), idle);
    dialog.Self().SetText(u"Orvex - Default");
    EXPECT_EQ(dialog.Self().Text(), u"Orvex - Default");
  });
}

INSTANTIATE_TEST_SUITE_P(Systems, ControlsTest, testing::ValuesIn(WindowSystemCases()), CaseName());

// The two kinds of item list, one sorted by its style and one not, on each
// window system.
struct ItemListCase {
  const char* name;
  int templateId;
  int controlId;
  ui::ListKind kind;
  // The items in the order the list keeps them after adding kAdded.
  std::vector<std::u16string> order;
};

const std::u16string kAdded[] = {u"bravo", u"Alpha", u"charlie", u"alpha two"};

const ItemListCase kItemLists[] = {
    {"SortedListBox",
     IDD_REMOVE_DIALOG,
     IDC_CONNECTIONS,
     ui::ListKind::ListBox,
     {u"Alpha", u"alpha two", u"bravo", u"charlie"}},
    {"UnsortedDropDown",
     IDD_CREATE_DIALOG,
     IDC_PROTOCOL,
     ui::ListKind::DropDown,
     {u"bravo", u"Alpha", u"charlie", u"alpha two"}},
};

// What FindItem gives: the position of `found` in the list, or -1 when
// `found` is empty.
struct FindCase {
  std::u16string text;
  ui::ItemMatch match;
  // Spelled exactly as in the list, whatever the letter case of the searched text.
  std::u16string found;
};

const FindCase kFinds[] = {
    {u"AL", ui::ItemMatch::Prefix, u"Alpha"},  // the first from the top
    {u"alpha T", ui::ItemMatch::Prefix, u"alpha two"},
    {u"ALPHA", ui::ItemMatch::Whole, u"Alpha"},  // not the longer one
    {u"Alpha Two", ui::ItemMatch::Whole, u"alpha two"},
    {u"CHARLIE", ui::ItemMatch::Whole, u"charlie"},
    {u"charl", ui::ItemMatch::Whole, u""},
    {u"delta", ui::ItemMatch::Prefix, u""},
    {u"bravo two", ui::ItemMatch::Prefix, u""},
};

struct ItemListSystemCase {
  WindowSystemCase system;
  ItemListCase list;
};

// Pairs each window system with each list, so a failure names both.
std::vector<ItemListSystemCase> ItemListSystemCases() {
  std::vector<ItemListSystemCase> cases;
  for (const auto& system : WindowSystemCases())
    for (const auto& list : kItemLists) cases.push_back({system, list});
  return cases;
}

class ItemListTest : public testing::TestWithParam<ItemListSystemCase> {
 protected:
  CaseWindowSystem windows_{GetParam().system};
};

TEST_P(ItemListTest, AddFindAndSelect) {
  const ItemListCase& list = GetParam().list;
  RunInDialog(list.templateId, [&](ui::Dialog& dialog) {
    ui::WindowSystem& system = ui::CurrentWindowSystem();
    const ui::WindowHandle control = dialog.Control(list.controlId).Handle();
    for (const auto& text : kAdded) EXPECT_NE(system.AddItem(control, list.kind, text), -1);
    ASSERT_EQ(system.ItemCount(control, list.kind), static_cast<int>(list.order.size()));
    for (std::size_t at = 0; at < list.order.size(); ++at) {
      EXPECT_EQ(system.ItemText(control, list.kind, static_cast<int>(at)), list.order[at]) << "position " << at;
    }
    EXPECT_EQ(system.ItemText(control, list.kind, 4), u"") << "past the end";

    for (const FindCase& find : kFinds) {
      const auto at = std::find(list.order.begin(), list.order.end(), find.found);
      const int expected = find.found.empty() ? -1 : static_cast<int>(at - list.order.begin());
      EXPECT_EQ(system.FindItem(control, list.kind, find.text, find.match), expected)
          << std::string(find.text.begin(), find.text.end());
    }

    EXPECT_EQ(system.SelectedItem(control, list.kind), -1);
    system.SelectItem(control, list.kind, 2);
    EXPECT_EQ(system.SelectedItem(control, list.kind), 2);
    system.SelectItem(control, list.kind, 4);
    EXPECT_EQ(system.SelectedItem(control, list.kind), -1) << "a position past the end clears the selection";
    system.SelectItem(control, list.kind, 1);
    system.SelectItem(control, list.kind, -1);
    EXPECT_EQ(system.SelectedItem(control, list.kind), -1);
  });
}

INSTANTIATE_TEST_SUITE_P(Systems, ItemListTest, testing::ValuesIn(ItemListSystemCases()),
                         [](const testing::TestParamInfo<ItemListSystemCase>& info) {
                           // The combined case has no name of its own, so one is joined from its
                           // two parts with an underscore, a character googletest accepts in such
                           // names, as in "_SortedListBox" after the system's name.
                           return info.param.system.name + std::string("_") + info.param.list.name;
                         });

}  // namespace
