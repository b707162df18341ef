// The typed operations on window texts, edit controls, check boxes, item
// lists, window icons and fonts of the Win32 window system: each one is
// the control's own message, with the casts to and from WPARAM/LPARAM.
#include <algorithm>
#include <climits>
#include <string>

#include "platform/ui/win32/Handles.h"
#include "platform/ui/win32/ScopedGdi.h"
#include "platform/ui/win32/Win32WindowSystem.h"
#include "platform/win32/WideChars.h"

namespace platform::win32 {

using ui::ListKind;
using ui::WindowHandle;

namespace {

LRESULT Send(WindowHandle window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(ToHwnd(window), message, wParam, lParam);
}

// A text as the controls take it: NUL-terminated, passed by address.
LPARAM TextParam(const std::u16string& terminated) { return reinterpret_cast<LPARAM>(AsWide(terminated)); }

// A position or count as the item lists take it; -1 passes as all bits
// set, which the controls read back as -1.
WPARAM IndexParam(int index) { return static_cast<WPARAM>(index); }

// Reads a text the controls' way: its length first, then a copy into a
// buffer with room for the terminating NUL. `length` is what the control
// reported (negative: no text); `copy` fills the buffer and gives how many
// characters it copied.
template <typename Copy>
std::u16string ReadText(LRESULT length, Copy copy) {
  if (length <= 0) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const LRESULT copied = copy(text.data(), text.size());
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
  return text;
}

// The messages of one kind of item list. A list box and a combo box's
// list do the same things under different numbers, and both answer
// failure with -1 (LB_ERR, CB_ERR) or -2 (out of memory).
struct ListMessages {
  UINT add;
  UINT insert;
  UINT remove;
  UINT count;
  UINT textLength;
  UINT text;
  UINT selected;
  UINT select;
  UINT findPrefix;
  UINT findWhole;
};

constexpr ListMessages kListBoxMessages{LB_ADDSTRING,  LB_INSERTSTRING,   LB_DELETESTRING, LB_GETCOUNT,
                                        LB_GETTEXTLEN, LB_GETTEXT,        LB_GETCURSEL,    LB_SETCURSEL,
                                        LB_FINDSTRING, LB_FINDSTRINGEXACT};
constexpr ListMessages kDropDownMessages{CB_ADDSTRING,    CB_INSERTSTRING,   CB_DELETESTRING, CB_GETCOUNT,
                                         CB_GETLBTEXTLEN, CB_GETLBTEXT,      CB_GETCURSEL,    CB_SETCURSEL,
                                         CB_FINDSTRING,   CB_FINDSTRINGEXACT};
static_assert(LB_ERR == -1 && CB_ERR == -1);

const ListMessages& MessagesOf(ListKind kind) {
  return kind == ListKind::ListBox ? kListBoxMessages : kDropDownMessages;
}

// A position the list gave, or -1 for any failure.
int PositionOf(LRESULT result) { return result < 0 || result > INT_MAX ? -1 : static_cast<int>(result); }

// Searches start after the position in wParam; -1 searches the whole list
// from the top.
constexpr WPARAM kWholeList = static_cast<WPARAM>(-1);

}  // namespace

std::u16string Win32WindowSystem::Text(WindowHandle window) {
  const HWND hwnd = ToHwnd(window);
  return ReadText(GetWindowTextLengthW(hwnd), [&](char16_t* buffer, std::size_t size) {
    return GetWindowTextW(hwnd, AsWide(buffer), static_cast<int>(size));
  });
}

void Win32WindowSystem::SetText(WindowHandle window, std::u16string_view text) {
  const std::u16string terminated(text);
  SetWindowTextW(ToHwnd(window), AsWide(terminated));
}

void Win32WindowSystem::SetIcons(WindowHandle window, const ui::IconImages& icons) {
  Send(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ToHicon(icons.bigIcon)));
  Send(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ToHicon(icons.smallIcon)));
}

ui::IconImages Win32WindowSystem::Icons(WindowHandle window) {
  return {FromHicon(reinterpret_cast<HICON>(Send(window, WM_GETICON, ICON_BIG))),
          FromHicon(reinterpret_cast<HICON>(Send(window, WM_GETICON, ICON_SMALL)))};
}

void Win32WindowSystem::SelectText(WindowHandle edit, int start, int end) {
  Send(edit, EM_SETSEL, IndexParam(start), static_cast<LPARAM>(end));
}

void Win32WindowSystem::SelectTextEnd(WindowHandle edit) {
  const int length = GetWindowTextLengthW(ToHwnd(edit));
  Send(edit, EM_SETSEL, IndexParam(length), static_cast<LPARAM>(length));
}

void Win32WindowSystem::ReplaceSelection(WindowHandle edit, std::u16string_view text) {
  const std::u16string terminated(text);
  // wParam FALSE: the replacement cannot be undone.
  Send(edit, EM_REPLACESEL, FALSE, TextParam(terminated));
}

void Win32WindowSystem::ScrollCaretIntoView(WindowHandle edit) { Send(edit, EM_SCROLLCARET); }

void Win32WindowSystem::LimitText(WindowHandle edit, int characters) {
  Send(edit, EM_LIMITTEXT, static_cast<WPARAM>(std::max(characters, 0)));
}

int Win32WindowSystem::TextLimit(WindowHandle edit) {
  // Without a limit of its own a control holds as much as it can, reported
  // as a number that may not fit in an int (-1 as a DWORD for a
  // multi-line edit).
  const auto limit = static_cast<DWORD>(Send(edit, EM_GETLIMITTEXT));
  return limit > static_cast<DWORD>(INT_MAX) ? INT_MAX : static_cast<int>(limit);
}

bool Win32WindowSystem::IsChecked(WindowHandle button) { return Send(button, BM_GETCHECK) == BST_CHECKED; }

void Win32WindowSystem::SetChecked(WindowHandle button, bool checked) {
  Send(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

int Win32WindowSystem::AddItem(WindowHandle list, ListKind kind, std::u16string_view text) {
  const std::u16string terminated(text);
  return PositionOf(Send(list, MessagesOf(kind).add, 0, TextParam(terminated)));
}

int Win32WindowSystem::InsertItem(WindowHandle list, ListKind kind, int position, std::u16string_view text) {
  const std::u16string terminated(text);
  return PositionOf(Send(list, MessagesOf(kind).insert, IndexParam(position), TextParam(terminated)));
}

bool Win32WindowSystem::DeleteItem(WindowHandle list, ListKind kind, int position) {
  return Send(list, MessagesOf(kind).remove, IndexParam(position)) >= 0;
}

int Win32WindowSystem::ItemCount(WindowHandle list, ListKind kind) {
  return std::max(PositionOf(Send(list, MessagesOf(kind).count)), 0);
}

std::u16string Win32WindowSystem::ItemText(WindowHandle list, ListKind kind, int position) {
  const ListMessages& messages = MessagesOf(kind);
  return ReadText(Send(list, messages.textLength, IndexParam(position)), [&](char16_t* buffer, std::size_t) {
    return Send(list, messages.text, IndexParam(position), reinterpret_cast<LPARAM>(buffer));
  });
}

int Win32WindowSystem::SelectedItem(WindowHandle list, ListKind kind) {
  return PositionOf(Send(list, MessagesOf(kind).selected));
}

void Win32WindowSystem::SelectItem(WindowHandle list, ListKind kind, int position) {
  // The documentation says a position past the end clears the selection,
  // but not every implementation does; "none" (-1) always clears it.
  if (position < 0 || position >= ItemCount(list, kind)) position = -1;
  Send(list, MessagesOf(kind).select, IndexParam(position));
}

int Win32WindowSystem::FindItem(WindowHandle list, ListKind kind, std::u16string_view text, ui::ItemMatch match) {
  const std::u16string terminated(text);
  const ListMessages& messages = MessagesOf(kind);
  const UINT find = match == ui::ItemMatch::Prefix ? messages.findPrefix : messages.findWhole;
  return PositionOf(Send(list, find, kWholeList, TextParam(terminated)));
}

ui::FontHandle Win32WindowSystem::NewFont(const ui::FontDescription& font) {
  return FromHfont(CreateFontW(font.height, 0, 0, 0, font.weight, font.italic ? TRUE : FALSE, FALSE, FALSE,
                               font.charSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, AsWide(font.faceName)));
}

void Win32WindowSystem::DeleteFont(ui::FontHandle font) { DeleteObject(ToHfont(font)); }

ui::FontHandle Win32WindowSystem::Font(WindowHandle window) {
  return FromHfont(reinterpret_cast<HFONT>(Send(window, WM_GETFONT)));
}

void Win32WindowSystem::SetFont(WindowHandle window, ui::FontHandle font, bool redraw) {
  Send(window, WM_SETFONT, reinterpret_cast<WPARAM>(ToHfont(font)), MAKELPARAM(redraw ? TRUE : FALSE, 0));
}

ui::FontMeasure Win32WindowSystem::MeasureFont(WindowHandle window, ui::FontHandle font, std::string_view sample) {
  // A drawing context of the window outside of painting: GetDC leaves the
  // window's update region alone, so nothing is left unpainted.
  const WindowDc context(ToHwnd(window));
  if (!context) return {};
  const SelectedObject selected(context.Get(), ToHfont(font));
  TEXTMETRICA metrics{};
  GetTextMetricsA(context.Get(), &metrics);
  SIZE extent{};
  GetTextExtentPointA(context.Get(), sample.data(), static_cast<int>(sample.size()), &extent);
  return {static_cast<int>(metrics.tmHeight), static_cast<int>(extent.cx)};
}

}  // namespace platform::win32
