#include "platform/headless/StandardControls.h"

#include <algorithm>
#include <cstring>

namespace platform::headless {

using namespace ui;

namespace {

constexpr std::uint32_t kButtonTypeMask = 0x000F;
constexpr std::uint32_t kStaticTypeMask = 0x001F;
constexpr std::uint32_t kStaticIcon = 0x0003;
constexpr std::uint32_t kStaticBitmap = 0x000E;
constexpr std::uint32_t kStaticMetafile = 0x000F;
constexpr std::uint32_t kButtonAutoCheckBox = 0x0003;

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

const char16_t* TextArgument(LParam lParam) {
  const auto* text = reinterpret_cast<const char16_t*>(lParam);
  return text ? text : u"";
}

// Copies `text` into a caller's buffer of `size` characters the platform's
// way: cut to leave room for the NUL; gives the characters copied.
MessageResult CopyOut(std::u16string_view text, std::size_t size, LParam lParam) {
  auto* buffer = reinterpret_cast<char16_t*>(lParam);
  if (!buffer || size == 0) return 0;
  const std::size_t count = std::min(text.size(), size - 1);
  text.copy(buffer, count);
  buffer[count] = u'\0';
  return static_cast<MessageResult>(count);
}

std::u16string_view ItemAt(const WindowState& window, WParam index) {
  return index < window.items.size() ? std::u16string_view(window.items[index]) : std::u16string_view();
}

// The first item matching `match`, searching after `start` and wrapping
// around, as the list controls search.
template <typename Match>
MessageResult FindItem(const WindowState& window, WParam start, Match match) {
  const std::size_t count = window.items.size();
  const std::size_t first = start >= count ? 0 : start + 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = (first + i) % count;
    if (match(window.items[at])) return static_cast<MessageResult>(at);
  }
  return ListMsg::Error;
}

MessageResult SelectItem(WindowState& window, WParam index) {
  if (index >= window.items.size()) {
    window.selected = -1;
    return ListMsg::Error;
  }
  window.selected = static_cast<int>(index);
  return window.selected;
}

std::optional<StandardReply> EditProcedure(WindowState& edit, MessageId message, WParam wParam, LParam lParam) {
  const int length = static_cast<int>(edit.text.size());
  switch (message) {
    case EditMsg::SetSel: {
      int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
      int end = static_cast<int>(lParam);
      if (start < 0) {  // -1 removes the selection, leaving the caret
        edit.selStart = edit.selEnd;
        return StandardReply{};
      }
      if (end < 0 || end > length) end = length;
      start = std::min(start, length);
      edit.selStart = std::min(start, end);
      edit.selEnd = std::max(start, end);
      return StandardReply{};
    }
    case EditMsg::ReplaceSel: {
      // Like typing: the text is cut where the control's limit is reached.
      std::u16string_view insert = TextArgument(lParam);
      const int room = std::max(0, edit.textLimit - (length - (edit.selEnd - edit.selStart)));
      insert = insert.substr(0, static_cast<std::size_t>(room));
      edit.text.replace(static_cast<std::size_t>(edit.selStart), static_cast<std::size_t>(edit.selEnd - edit.selStart),
                        insert);
      edit.selStart = edit.selEnd = edit.selStart + static_cast<int>(insert.size());
      return StandardReply{};
    }
    case EditMsg::ScrollCaret:
      edit.scrolledTo = edit.selEnd;
      return StandardReply{1};
    case EditMsg::LimitText:
      edit.textLimit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WParam>(wParam, 0x7FFFFFFE));
      return StandardReply{};
    case EditMsg::GetLimitText:
      return StandardReply{edit.textLimit};
    case Msg::SetText:
      edit.text = TextArgument(lParam);
      edit.selStart = edit.selEnd = 0;
      return StandardReply{1};
  }
  return std::nullopt;
}

std::optional<StandardReply> ButtonProcedure(WindowState& button, MessageId message, WParam wParam) {
  switch (message) {
    case ButtonMsg::GetCheck:
      return StandardReply{button.check};
    case ButtonMsg::SetCheck:
      button.check = static_cast<int>(wParam);
      return StandardReply{};
    case ButtonMsg::Click:
      // A disabled or hidden button cannot be pressed.
      if (!button.enabled || !button.visible) return StandardReply{};
      if ((button.style & kButtonTypeMask) == kButtonAutoCheckBox) button.check = button.check ? 0 : 1;
      return StandardReply{0, CommandWParam(button.id, Notify::ButtonClicked)};
  }
  return std::nullopt;
}

std::optional<StandardReply> ComboProcedure(WindowState& combo, MessageId message, WParam wParam, LParam lParam) {
  switch (message) {
    case ComboMsg::AddString:
      // The program's drop-down lists are not sorted: items stay in order.
      combo.items.emplace_back(TextArgument(lParam));
      return StandardReply{static_cast<MessageResult>(combo.items.size() - 1)};
    case ComboMsg::GetCount:
      return StandardReply{static_cast<MessageResult>(combo.items.size())};
    case ComboMsg::GetCurSel:
      return StandardReply{combo.selected};
    case ComboMsg::SetCurSel:
      return StandardReply{SelectItem(combo, wParam)};
    case ComboMsg::GetLbTextLen:
      return StandardReply{wParam < combo.items.size() ? static_cast<MessageResult>(combo.items[wParam].size())
                                                       : ListMsg::Error};
    case ComboMsg::GetLbText:
      if (wParam >= combo.items.size()) return StandardReply{ListMsg::Error};
      return StandardReply{CopyOut(combo.items[wParam], combo.items[wParam].size() + 1, lParam)};
  }
  return std::nullopt;
}

std::optional<StandardReply> ListProcedure(WindowState& list, MessageId message, WParam wParam, LParam lParam) {
  switch (message) {
    case ListMsg::InsertString: {
      const auto position = static_cast<std::intptr_t>(wParam);
      if (position > static_cast<std::intptr_t>(list.items.size())) return StandardReply{ListMsg::Error};
      const std::size_t at = position < 0 ? list.items.size() : static_cast<std::size_t>(position);
      list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(at), TextArgument(lParam));
      if (list.selected >= static_cast<int>(at)) ++list.selected;
      return StandardReply{static_cast<MessageResult>(at)};
    }
    case ListMsg::DeleteString: {
      if (wParam >= list.items.size()) return StandardReply{ListMsg::Error};
      list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(wParam));
      const int removed = static_cast<int>(wParam);
      if (list.selected == removed) list.selected = -1;
      else if (list.selected > removed) --list.selected;
      return StandardReply{static_cast<MessageResult>(list.items.size())};
    }
    case ListMsg::SetCurSel:
      return StandardReply{SelectItem(list, wParam)};
    case ListMsg::GetCurSel:
      return StandardReply{list.selected};
    case ListMsg::GetCount:
      return StandardReply{static_cast<MessageResult>(list.items.size())};
    case ListMsg::GetTextLen:
      return StandardReply{wParam < list.items.size() ? static_cast<MessageResult>(list.items[wParam].size())
                                                      : ListMsg::Error};
    case ListMsg::GetText:
      if (wParam >= list.items.size()) return StandardReply{ListMsg::Error};
      return StandardReply{CopyOut(list.items[wParam], list.items[wParam].size() + 1, lParam)};
    case ListMsg::SelectString: {
      const std::u16string_view prefix = TextArgument(lParam);
      const MessageResult found =
          FindItem(list, wParam, [&](const std::u16string& item) { return StartsWithIgnoringCase(item, prefix); });
      if (found != ListMsg::Error) list.selected = static_cast<int>(found);
      return StandardReply{found};
    }
    case ListMsg::FindStringExact: {
      const std::u16string_view text = TextArgument(lParam);
      return StandardReply{
          FindItem(list, wParam, [&](const std::u16string& item) { return EqualIgnoringCase(item, text); })};
    }
  }
  return std::nullopt;
}

std::optional<StandardReply> KindProcedure(WindowState& window, MessageId message, WParam wParam, LParam lParam) {
  switch (window.kind) {
    case WindowKind::Edit:
      return EditProcedure(window, message, wParam, lParam);
    case WindowKind::Button:
      return ButtonProcedure(window, message, wParam);
    case WindowKind::ComboBox:
      return ComboProcedure(window, message, wParam, lParam);
    case WindowKind::ListBox:
      return ListProcedure(window, message, wParam, lParam);
    case WindowKind::Dialog:
      // The close box: the platform turns it into the Cancel command.
      if (message == Msg::Close) return StandardReply{0, CommandWParam(CommandId::Cancel)};
      // A dialog keeps reporting the font it was created with.
      if (message == Msg::SetFont) return StandardReply{};
      return std::nullopt;
    case WindowKind::Static: {
      // A picture has no text and keeps no font.
      const std::uint32_t type = window.style & kStaticTypeMask;
      const bool picture = type == kStaticIcon || type == kStaticBitmap || type == kStaticMetafile;
      if (picture && (message == Msg::SetFont || message == Msg::GetFont)) return StandardReply{};
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// What the window shows as its text: a drop-down list shows its selection.
std::u16string_view ShownText(const WindowState& window) {
  if (window.kind == WindowKind::ComboBox) return ItemAt(window, static_cast<WParam>(window.selected));
  return window.text;
}

}  // namespace

// Capitals lie 0x20 below their small letters in both ranges. 0xD7 is the multiplication sign amid
// the capitals and stays as it is.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  return c;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

StandardReply StandardProcedure(WindowState& window, MessageId message, WParam wParam, LParam lParam) {
  if (auto reply = KindProcedure(window, message, wParam, lParam)) return *reply;
  switch (message) {
    case Msg::SetText:
      window.text = TextArgument(lParam);
      return StandardReply{1};
    case Msg::GetTextLength:
      return StandardReply{static_cast<MessageResult>(ShownText(window).size())};
    case Msg::GetText:
      return StandardReply{CopyOut(ShownText(window), wParam, lParam)};
    case Msg::SetFont:
      window.font = static_cast<FontHandle>(wParam);
      return StandardReply{};
    case Msg::GetFont:
      return StandardReply{static_cast<MessageResult>(window.font)};
    case Msg::SetIcon: {
      IconHandle& slot = wParam == IconSize::Big ? window.bigIcon : window.smallIcon;
      const IconHandle previous = slot;
      slot = static_cast<IconHandle>(lParam);
      return StandardReply{static_cast<MessageResult>(previous)};
    }
    case Msg::GetIcon:
      return StandardReply{static_cast<MessageResult>(wParam == IconSize::Big ? window.bigIcon : window.smallIcon)};
  }
  return StandardReply{};
}

}  // namespace platform::headless
