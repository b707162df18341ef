#include "platform/ui/ComboBox.h"

#include "platform/ui/ReadText.h"

namespace platform::ui {

int ComboBox::Add(const std::u16string& label) {
  return static_cast<int>(Send(ComboMsg::AddString, 0, reinterpret_cast<LParam>(label.c_str())));
}

void ComboBox::Select(int index) {
  // The platform documents that an index past the end clears the selection,
  // but not every implementation does; asking for "none" always works.
  if (index >= Count()) index = -1;
  Send(ComboMsg::SetCurSel, static_cast<WParam>(index));
}

int ComboBox::Selected() const { return static_cast<int>(Send(ComboMsg::GetCurSel)); }

int ComboBox::Count() const { return static_cast<int>(Send(ComboMsg::GetCount)); }

std::u16string ComboBox::ItemText(int index) const {
  return ReadText(Send(ComboMsg::GetLbTextLen, static_cast<WParam>(index)), [&](char16_t* buffer, std::size_t) {
    return Send(ComboMsg::GetLbText, static_cast<WParam>(index), reinterpret_cast<LParam>(buffer));
  });
}

}  // namespace platform::ui
