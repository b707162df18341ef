#include "platform/ui/win32/MessageTranslation.h"

// shellapi.h (the NIN_ codes) needs windows.h first.
#include <shellapi.h>

#include <string_view>

namespace platform::win32 {

using ui::CommandEvent;
using ui::TrayEvent;

namespace {
// The application range, the only message numbers a program may give a
// meaning of its own to.
constexpr UINT kLastAppMessage = 0xBFFF;

bool IsOurs(UINT message) { return message == kIconCallbackMessage || message == kCallMessage; }
}  // namespace

std::optional<UINT> NoticeMessage(ui::NoticeId notice) {
  const UINT message = WM_APP + notice;
  if (message > kLastAppMessage || IsOurs(message)) return std::nullopt;
  return message;
}

std::optional<ui::NoticeId> NoticeOf(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message < WM_APP || message > kLastAppMessage || IsOurs(message)) return std::nullopt;
  if (wParam != 0 || lParam != 0) return std::nullopt;
  return static_cast<ui::NoticeId>(message - WM_APP);
}

TrayEvent TrayEventOf(UINT shellEvent) {
  switch (shellEvent) {
    case WM_MOUSEMOVE:
      return TrayEvent::MouseMove;
    case WM_LBUTTONDOWN:
      return TrayEvent::LeftButtonDown;
    case WM_LBUTTONUP:
      return TrayEvent::LeftButtonUp;
    case WM_LBUTTONDBLCLK:
      return TrayEvent::LeftDoubleClick;
    case WM_RBUTTONDOWN:
      return TrayEvent::RightButtonDown;
    case WM_RBUTTONUP:
      return TrayEvent::RightButtonUp;
    case WM_CONTEXTMENU:
      return TrayEvent::ContextMenu;
    case NIN_SELECT:
      return TrayEvent::Select;
    case NIN_KEYSELECT:
      return TrayEvent::KeySelect;
    case NIN_BALLOONSHOW:
      return TrayEvent::BalloonShown;
    case NIN_BALLOONHIDE:
      return TrayEvent::BalloonHidden;
    case NIN_BALLOONTIMEOUT:
      return TrayEvent::BalloonTimedOut;
    case NIN_BALLOONUSERCLICK:
      return TrayEvent::BalloonClicked;
    default:
      return TrayEvent::Other;
  }
}

IconEvent IconEventOf(bool version4, WPARAM wParam, LPARAM lParam) {
  if (version4) return {HIWORD(lParam), TrayEventOf(LOWORD(lParam))};
  // The oldest mode gives the whole of lParam: an event with bits above
  // the low word is none that the list names.
  const auto event = static_cast<std::uintptr_t>(lParam);
  return {static_cast<std::uint32_t>(wParam),
          event > 0xFFFF ? TrayEvent::Other : TrayEventOf(static_cast<UINT>(event))};
}

CommandEvent CommandEventOf(WORD code, CommandSource source) {
  // A menu sends code 0 and an accelerator code 1, both without a control;
  // a button's click (BN_CLICKED), Enter on the default button and Esc
  // come as code 0 as well.
  if (code == 0) return CommandEvent::Clicked;
  if (code == 1 && source == CommandSource::MenuOrAccelerator) return CommandEvent::Clicked;
  // LBN_SELCHANGE and CBN_SELCHANGE; other controls use code 1 for other
  // things (a static's double click, an owner-drawn button's paint).
  if (code == 1 && source == CommandSource::ItemList) return CommandEvent::SelectionChanged;
  return CommandEvent::Other;
}

CommandSource CommandSourceOf(HWND control) {
  if (!control) return CommandSource::MenuOrAccelerator;
  wchar_t buffer[64] = {};
  const int length = GetClassNameW(control, buffer, static_cast<int>(std::size(buffer)));
  std::wstring_view name(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
  // A class registered by a version of the common controls may carry the
  // version before a '!'.
  const auto bang = name.rfind(L'!');
  if (bang != std::wstring_view::npos) name.remove_prefix(bang + 1);
  const auto is = [&](const wchar_t* wanted) {
    return CompareStringOrdinal(name.data(), static_cast<int>(name.size()), wanted, -1, TRUE) == CSTR_EQUAL;
  };
  return is(L"ListBox") || is(L"ComboBox") ? CommandSource::ItemList : CommandSource::OtherControl;
}

}  // namespace platform::win32
