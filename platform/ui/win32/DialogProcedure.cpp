#include "platform/ui/win32/DialogProcedure.h"

#include "platform/ui/DialogHost.h"
#include "platform/ui/win32/Handles.h"
#include "platform/ui/win32/MessageTranslation.h"
#include "platform/ui/win32/PendingCalls.h"

namespace platform::win32 {

namespace {

constexpr const wchar_t* kIconVersion4Property = L"Orvex.NotifyIconVersion4";

ui::DialogHost* HostOf(HWND window) {
  return reinterpret_cast<ui::DialogHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Hands `message` to `host` as its typed event; false for a message the
// host has no event for, which the system's dialog handling then gets.
bool Deliver(ui::DialogHost& host, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      host.HandleCommand(LOWORD(wParam),
                         CommandEventOf(HIWORD(wParam), CommandSourceOf(reinterpret_cast<HWND>(lParam))));
      return true;
    case WM_TIMER:
      host.HandleTimer(static_cast<ui::TimerId>(wParam));
      return true;
    case kIconCallbackMessage: {
      const IconEvent icon = IconEventOf(IconInVersion4(window), wParam, lParam);
      host.HandleTrayEvent(icon.iconId, icon.event);
      return true;
    }
    case kCallMessage:
      // Only the key is read from the message; see PendingCalls.h.
      if (const auto* call = ProcessPendingCalls().Take(window, wParam)) host.HandleCall(*call);
      return true;
    case WM_ENDSESSION:
      // Only a session that does end (wParam TRUE), whatever the reason in
      // lParam: a sign-off, a shut-down, or the Restart Manager closing the
      // program for an installer (ENDSESSION_CLOSEAPP). WM_QUERYENDSESSION
      // is left to the system, which agrees (TRUE): the work is done here,
      // once the end is certain, as the Restart Manager asks.
      if (wParam != FALSE) host.HandleSessionEnd();
      return true;
    case WM_DESTROY:
      // The system's own handling of the end goes on as well.
      host.HandleDestroy();
      return false;
    case WM_NCDESTROY:
      host.HandleDestroyed();
      return false;
  }
  // 0 when the registration failed: no message then, least of all WM_NULL.
  const UINT taskbarCreated = TaskbarCreatedMessage();
  if (taskbarCreated != 0 && message == taskbarCreated) {
    host.HandleNotificationAreaCreated();
    return true;
  }
  if (const auto notice = NoticeOf(message, wParam, lParam)) {
    host.HandleNotice(*notice);
    return true;
  }
  return false;
}

}  // namespace

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
  ui::DialogHost* host = HostOf(window);
  if (message == WM_NCDESTROY) {
    RemovePropW(window, kIconVersion4Property);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  }
  if (!host) return FALSE;
  // The creation message answers directly: TRUE lets the system put the
  // focus on the first control that takes it.
  if (message == WM_INITDIALOG) return host->HandleInit(FromHwnd(window)) ? TRUE : FALSE;
  if (!Deliver(*host, window, message, wParam, lParam)) return FALSE;
  // Any other answer reaches the sender through the dialog's result slot.
  SetWindowLongPtrW(window, DWLP_MSGRESULT, 0);
  return TRUE;
}

UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

void SetIconInVersion4(HWND window, bool version4) {
  if (version4) {
    // Any non-null value marks the property as set.
    SetPropW(window, kIconVersion4Property, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(1)));
  } else {
    RemovePropW(window, kIconVersion4Property);
  }
}

bool IconInVersion4(HWND window) { return GetPropW(window, kIconVersion4Property) != nullptr; }

}  // namespace platform::win32
