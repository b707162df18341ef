#include "platform/ui/EditControl.h"

namespace platform::ui {

void EditControl::Select(int start, int end) const { CurrentWindowSystem().SelectText(Handle(), start, end); }
void EditControl::SelectEnd() const { CurrentWindowSystem().SelectTextEnd(Handle()); }
void EditControl::ReplaceSelection(std::u16string_view text) const {
  CurrentWindowSystem().ReplaceSelection(Handle(), text);
}
void EditControl::ScrollCaretIntoView() const { CurrentWindowSystem().ScrollCaretIntoView(Handle()); }
void EditControl::LimitText(int characters) const { CurrentWindowSystem().LimitText(Handle(), characters); }

}  // namespace platform::ui
