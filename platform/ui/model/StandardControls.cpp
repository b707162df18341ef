#include "platform/ui/model/StandardControls.h"

#include <algorithm>

#include "platform/ui/model/StyleWords.h"

namespace platform::ui::model {

namespace {

// What an edit control holds at most once its limit is lifted.
constexpr int kMostAnEditHolds = 0x7FFFFFFE;

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool LessIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char16_t x, char16_t y) { return FoldCase(x) < FoldCase(y); });
}

bool Sorted(const WindowState& list) {
  return (list.style & (list.kind == WindowKind::ListBox ? ListBoxStyle::Sort : ComboBoxStyle::Sort)) != 0;
}

}  // namespace

char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  return c;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

std::u16string ShownText(const WindowState& window) {
  if (window.kind != WindowKind::ComboBox) return window.text;
  return ItemText(window, window.selected);
}

void SetWindowText(WindowState& window, std::u16string_view text) {
  window.text = text;
  if (window.kind == WindowKind::Edit) window.selStart = window.selEnd = 0;
}

bool IsPicture(const WindowState& window) {
  const std::uint32_t type = window.style & StaticStyle::TypeMask;
  return window.kind == WindowKind::Static &&
         (type == StaticStyle::Icon || type == StaticStyle::Bitmap || type == StaticStyle::EnhancedMetafile);
}

FontHandle FontOf(const WindowState& window) { return IsPicture(window) ? FontHandle::None : window.font; }

void SetFont(WindowState& window, FontHandle font) {
  if (window.kind != WindowKind::Dialog && !IsPicture(window)) window.font = font;
}

// --- edit controls ---

void SelectText(WindowState& edit, int start, int end) {
  const int length = static_cast<int>(edit.text.size());
  if (start < 0) {
    edit.selStart = edit.selEnd;
    return;
  }
  if (end < 0 || end > length) end = length;
  start = std::min(start, length);
  edit.selStart = std::min(start, end);
  edit.selEnd = std::max(start, end);
}

void SelectTextEnd(WindowState& edit) { edit.selStart = edit.selEnd = static_cast<int>(edit.text.size()); }

void ReplaceSelection(WindowState& edit, std::u16string_view text) {
  const int length = static_cast<int>(edit.text.size());
  const int room = std::max(0, edit.textLimit - (length - (edit.selEnd - edit.selStart)));
  text = text.substr(0, static_cast<std::size_t>(room));
  edit.text.replace(static_cast<std::size_t>(edit.selStart), static_cast<std::size_t>(edit.selEnd - edit.selStart),
                    text);
  edit.selStart = edit.selEnd = edit.selStart + static_cast<int>(text.size());
}

void ScrollCaretIntoView(WindowState& edit) { edit.scrolledTo = edit.selEnd; }

void LimitText(WindowState& edit, int characters) { edit.textLimit = characters <= 0 ? kMostAnEditHolds : characters; }

// --- check boxes ---

bool IsChecked(const WindowState& button) { return button.check != 0; }

void SetChecked(WindowState& button, bool checked) { button.check = checked ? 1 : 0; }

// --- list boxes and drop-down lists ---

bool IsList(const WindowState& window, ListKind kind) { return ListKindOf(window) == kind; }

std::optional<ListKind> ListKindOf(const WindowState& window) {
  if (window.kind == WindowKind::ListBox) return ListKind::ListBox;
  if (window.kind == WindowKind::ComboBox) return ListKind::DropDown;
  return std::nullopt;
}

int ItemCount(const WindowState& list) { return static_cast<int>(list.items.size()); }

std::u16string ItemText(const WindowState& list, int position) {
  if (position < 0 || position >= ItemCount(list)) return {};
  return list.items[static_cast<std::size_t>(position)];
}

int AddItem(WindowState& list, std::u16string_view text) {
  if (!Sorted(list)) return InsertItem(list, -1, text);
  // After the items that sort before it or equal to it.
  const auto at =
      std::upper_bound(list.items.begin(), list.items.end(), text,
                       [](std::u16string_view a, const std::u16string& b) { return LessIgnoringCase(a, b); });
  return InsertItem(list, static_cast<int>(at - list.items.begin()), text);
}

int InsertItem(WindowState& list, int position, std::u16string_view text) {
  if (position > ItemCount(list)) return -1;
  const int at = position < 0 ? ItemCount(list) : position;
  list.items.insert(list.items.begin() + at, std::u16string(text));
  // The selected item stays selected.
  if (list.selected >= at) ++list.selected;
  return at;
}

bool DeleteItem(WindowState& list, int position) {
  if (position < 0 || position >= ItemCount(list)) return false;
  list.items.erase(list.items.begin() + position);
  if (list.selected == position)
    list.selected = -1;
  else if (list.selected > position)
    --list.selected;
  return true;
}

void SelectItem(WindowState& list, int position) {
  list.selected = position >= 0 && position < ItemCount(list) ? position : -1;
}

int FindItem(const WindowState& list, std::u16string_view text, ItemMatch match) {
  for (int at = 0; at < ItemCount(list); ++at) {
    const std::u16string_view item = list.items[at];
    if (match == ItemMatch::Whole ? EqualIgnoringCase(item, text) : StartsWithIgnoringCase(item, text)) return at;
  }
  return -1;
}

// --- what a user's input does ---

bool TakesTyping(const WindowState& edit) {
  return edit.kind == WindowKind::Edit && !(edit.style & EditStyle::ReadOnly);
}

std::u16string TypedText(const WindowState& edit, std::u16string_view text) {
  std::u16string typed(text.substr(0, static_cast<std::size_t>(edit.textLimit)));
  if (edit.style & EditStyle::LowerCase) {
    for (char16_t& c : typed) c = FoldCase(c);
  }
  return typed;
}

bool ToggledByClick(const WindowState& button) {
  return button.kind == WindowKind::Button && (button.style & ButtonStyle::TypeMask) == ButtonStyle::AutoCheckBox;
}

bool TellsOfChoice(const WindowState& list) {
  return list.kind == WindowKind::ComboBox || (list.kind == WindowKind::ListBox && (list.style & ListBoxStyle::Notify));
}

bool HasCloseBox(const WindowState& dialog) { return (dialog.style & WindowStyle::SystemMenu) != 0; }

}  // namespace platform::ui::model
