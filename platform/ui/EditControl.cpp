#include "platform/ui/EditControl.h"

#include <string>

namespace platform::ui {

void EditControl::Select(int start, int end) const {
  Send(EditMsg::SetSel, static_cast<WParam>(start), static_cast<LParam>(end));
}

void EditControl::SelectEnd() const {
  const auto length = Send(Msg::GetTextLength);
  Send(EditMsg::SetSel, static_cast<WParam>(length), length);
}

void EditControl::ReplaceSelection(std::u16string_view text) const {
  const std::u16string terminated(text);
  Send(EditMsg::ReplaceSel, 0, reinterpret_cast<LParam>(terminated.c_str()));
}

void EditControl::ScrollCaretIntoView() const { Send(EditMsg::ScrollCaret); }

void EditControl::LimitText(int characters) const { Send(EditMsg::LimitText, static_cast<WParam>(characters)); }

}  // namespace platform::ui
