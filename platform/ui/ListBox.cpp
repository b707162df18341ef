/*
 * Forwards list box operations to the current window system with the control's handle and one
 * fixed list kind. Positions come from the window system and are not checked or stored here.
 */
#include "platform/ui/ListBox.h"

namespace platform::ui {

namespace {
constexpr ListKind kList = ListKind::ListBox;
}  // namespace

int ListBox::InsertAt(int position, std::u16string_view text) const {
  return CurrentWindowSystem().InsertItem(Handle(), kList, position, text);
}

bool ListBox::Delete(int position) const { return CurrentWindowSystem().DeleteItem(Handle(), kList, position); }

void ListBox::Select(int position) const { CurrentWindowSystem().SelectItem(Handle(), kList, position); }

int ListBox::SelectPrefix(std::u16string_view prefix) const {
  const int found = CurrentWindowSystem().FindItem(Handle(), kList, prefix, ItemMatch::Prefix);
  // The search result is selected without a test, so the value for no match also goes to Select
  // and back to the caller.
  Select(found);
  return found;
}

int ListBox::Selected() const { return CurrentWindowSystem().SelectedItem(Handle(), kList); }

int ListBox::Count() const { return CurrentWindowSystem().ItemCount(Handle(), kList); }

std::u16string ListBox::ItemText(int position) const {
  return CurrentWindowSystem().ItemText(Handle(), kList, position);
}

int ListBox::FindExact(std::u16string_view text) const {
  // Matches the whole text, so "ab" does not find "abc" as SelectPrefix would, and the selection
  // stays as it was.
  return CurrentWindowSystem().FindItem(Handle(), kList, text, ItemMatch::Whole);
}

}  // namespace platform::ui
