/*
 * Forwards drop-down list operations to the current window system with the control's handle.
 * Nothing is cached here, so each query asks the control's present state.
 */
#include "platform/ui/ComboBox.h"

namespace platform::ui {

namespace {
// ListBox makes the same calls with its own kind.
constexpr ListKind kList = ListKind::DropDown;
}  // namespace

int ComboBox::Add(const std::u16string& label) { return CurrentWindowSystem().AddItem(Handle(), kList, label); }

void ComboBox::Select(int index) { CurrentWindowSystem().SelectItem(Handle(), kList, index); }

int ComboBox::Selected() const { return CurrentWindowSystem().SelectedItem(Handle(), kList); }

int ComboBox::Count() const { return CurrentWindowSystem().ItemCount(Handle(), kList); }

std::u16string ComboBox::ItemText(int index) const { return CurrentWindowSystem().ItemText(Handle(), kList, index); }

}  // namespace platform::ui
