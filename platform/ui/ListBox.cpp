#include "platform/ui/ListBox.h"

#include "platform/ui/ReadText.h"

namespace platform::ui {

namespace {
// Searches start after this position; -1 searches the whole list from the top.
constexpr WParam kWholeList = static_cast<WParam>(-1);
}  // namespace

int ListBox::InsertAt(int position, const std::u16string& text) const {
  return static_cast<int>(
      Send(ListMsg::InsertString, static_cast<WParam>(position), reinterpret_cast<LParam>(text.c_str())));
}

bool ListBox::Delete(int position) const {
  return Send(ListMsg::DeleteString, static_cast<WParam>(position)) != ListMsg::Error;
}

void ListBox::Select(int position) const { Send(ListMsg::SetCurSel, static_cast<WParam>(position)); }

int ListBox::SelectPrefix(const std::u16string& prefix) const {
  const auto found = Send(ListMsg::SelectString, kWholeList, reinterpret_cast<LParam>(prefix.c_str()));
  if (found == ListMsg::Error) Select(-1);
  return static_cast<int>(found);
}

int ListBox::Selected() const { return static_cast<int>(Send(ListMsg::GetCurSel)); }

int ListBox::Count() const { return static_cast<int>(Send(ListMsg::GetCount)); }

std::u16string ListBox::ItemText(int position) const {
  return ReadText(Send(ListMsg::GetTextLen, static_cast<WParam>(position)), [&](char16_t* buffer, std::size_t) {
    return Send(ListMsg::GetText, static_cast<WParam>(position), reinterpret_cast<LParam>(buffer));
  });
}

int ListBox::FindExact(const std::u16string& text) const {
  return static_cast<int>(Send(ListMsg::FindStringExact, kWholeList, reinterpret_cast<LParam>(text.c_str())));
}

}  // namespace platform::ui
