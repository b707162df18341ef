// Dialogs, threads, windows and geometry of the Win32 window system.
#include "platform/ui/win32/Win32WindowSystem.h"

// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <cstring>
#include <iterator>
#include <thread>

#include "platform/Resources.h"
#include "platform/ui/NativeWindowSystem.h"
#include "platform/ui/win32/DialogProcedure.h"
#include "platform/ui/win32/Handles.h"
#include "platform/ui/win32/MessageTranslation.h"
#include "platform/ui/win32/PendingCalls.h"
#include "platform/win32/UniqueHandle.h"

namespace platform::win32 {

using ui::Point;
using ui::Rect;
using ui::WindowHandle;

namespace {
Rect FromRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
}  // namespace

Win32WindowSystem::Win32WindowSystem() {
  // The manifest asks for version 6 of the common controls; registering
  // their window classes once before the first dialog is the documented
  // way to have the dialogs' buttons, edits and lists drawn by it, in the
  // user's visual style.
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);
}

ui::DialogResult Win32WindowSystem::RunModalDialog(int templateId, WindowHandle owner, ui::DialogHost& host) {
  return static_cast<ui::DialogResult>(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId),
                                                       ToHwnd(owner), DialogProcedure,
                                                       reinterpret_cast<LPARAM>(&host)));
}

bool Win32WindowSystem::EndDialog(WindowHandle dialog, ui::DialogResult result) {
  return ::EndDialog(ToHwnd(dialog), result) != FALSE;
}

// The call never travels in the message: the message carries the key of
// the call in this process's table, and the window's thread runs only what
// it finds there (PendingCalls.h). So a window of another process, which
// would find nothing in its own table, is not sent to at all.
bool Win32WindowSystem::SendCall(WindowHandle window, const std::function<void()>& call) {
  const HWND hwnd = ToHwnd(window);
  DWORD process = 0;
  if (GetWindowThreadProcessId(hwnd, &process) == 0 || process != GetCurrentProcessId()) return false;
  PendingCalls& calls = ProcessPendingCalls();
  const PendingCalls::Key key = calls.Enter(hwnd, call);
  // Returns at once (with nothing run) when the window is gone or goes
  // before its thread took the message; meanwhile this thread answers the
  // messages sent to its own windows.
  SendMessageW(hwnd, kCallMessage, key, 0);
  return calls.Withdraw(key);
}

bool Win32WindowSystem::PostNotice(WindowHandle window, ui::NoticeId notice) {
  const auto message = NoticeMessage(notice);
  return message && PostMessageW(ToHwnd(window), *message, 0, 0) != FALSE;
}

bool Win32WindowSystem::WaitAnsweringSentMessages(const std::function<bool()>& wait) {
  const UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!done) return wait();
  bool result = false;
  std::thread waiter([&] {
    result = wait();
    SetEvent(done.Get());
  });
  const HANDLE awaited = done.Get();
  // Peeking for sent messages only hands each of them to its window
  // procedure and leaves posted messages and input in the queue.
  while (MsgWaitForMultipleObjects(1, &awaited, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  waiter.join();
  return result;
}

bool Win32WindowSystem::Exists(WindowHandle window) { return IsWindow(ToHwnd(window)) != FALSE; }

bool Win32WindowSystem::IsDialogOfProcess(WindowHandle window, std::uint32_t processId) {
  const HWND hwnd = ToHwnd(window);
  DWORD process = 0;
  if (GetWindowThreadProcessId(hwnd, &process) == 0 || process != processId) return false;
  // The program's dialogs come from templates without a class of their
  // own, so they have the system's dialog class.
  constexpr wchar_t kDialogClass[] = L"#32770";
  wchar_t className[std::size(kDialogClass) + 1] = {};
  return GetClassNameW(hwnd, className, static_cast<int>(std::size(className))) > 0 &&
         std::wcscmp(className, kDialogClass) == 0;
}

bool Win32WindowSystem::SetTimer(WindowHandle window, ui::TimerId id, std::uint32_t intervalMs) {
  return ::SetTimer(ToHwnd(window), id, intervalMs, nullptr) != 0;
}

void Win32WindowSystem::KillTimer(WindowHandle window, ui::TimerId id) { ::KillTimer(ToHwnd(window), id); }

WindowHandle Win32WindowSystem::DialogItem(WindowHandle dialog, int id) {
  return FromHwnd(GetDlgItem(ToHwnd(dialog), id));
}

int Win32WindowSystem::ControlId(WindowHandle control) { return GetDlgCtrlID(ToHwnd(control)); }

std::vector<WindowHandle> Win32WindowSystem::Children(WindowHandle window) {
  // The direct children only, in their order, which EnumChildWindows (it
  // goes into the children's children too) would not give.
  std::vector<WindowHandle> children;
  for (HWND child = GetWindow(ToHwnd(window), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(FromHwnd(child));
  }
  return children;
}

void Win32WindowSystem::Enable(WindowHandle window, bool enable) {
  EnableWindow(ToHwnd(window), enable ? TRUE : FALSE);
}

bool Win32WindowSystem::IsEnabled(WindowHandle window) { return IsWindowEnabled(ToHwnd(window)) != FALSE; }

void Win32WindowSystem::Show(WindowHandle window, ui::ShowCommand command) {
  ShowWindow(ToHwnd(window), command == ui::ShowCommand::Show ? SW_SHOW : SW_HIDE);
}

bool Win32WindowSystem::IsVisible(WindowHandle window) { return IsWindowVisible(ToHwnd(window)) != FALSE; }

bool Win32WindowSystem::BringToForeground(WindowHandle window) { return SetForegroundWindow(ToHwnd(window)) != FALSE; }

bool Win32WindowSystem::AllowForeground(WindowHandle window) {
  DWORD process = 0;
  if (GetWindowThreadProcessId(ToHwnd(window), &process) == 0) return false;
  return AllowSetForegroundWindow(process) != FALSE;
}

void Win32WindowSystem::FlashUntilActivated(WindowHandle window) {
  FLASHWINFO flash{};
  flash.cbSize = sizeof(flash);
  flash.hwnd = ToHwnd(window);
  flash.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
  FlashWindowEx(&flash);
}

void Win32WindowSystem::Focus(WindowHandle window) { SetFocus(ToHwnd(window)); }

Rect Win32WindowSystem::ClientRect(WindowHandle window) {
  RECT rect{};
  GetClientRect(ToHwnd(window), &rect);
  return FromRect(rect);
}

Point Win32WindowSystem::ClientToScreen(WindowHandle window, Point point) {
  POINT converted{point.x, point.y};
  ::ClientToScreen(ToHwnd(window), &converted);
  return {converted.x, converted.y};
}

Rect Win32WindowSystem::ChildRect(WindowHandle child) {
  RECT rect{};
  GetWindowRect(ToHwnd(child), &rect);
  // A RECT is two POINTs in a row, as MapWindowPoints documents.
  MapWindowPoints(HWND_DESKTOP, GetParent(ToHwnd(child)), reinterpret_cast<POINT*>(&rect), 2);
  return FromRect(rect);
}

void Win32WindowSystem::SetClientSize(WindowHandle window, ui::Size size) {
  const HWND hwnd = ToHwnd(window);
  // The client area's corner in the coordinates MoveWindow takes: the
  // parent's client area for a child window, the screen (the desktop's)
  // for a top-level one.
  POINT corner{0, 0};
  MapWindowPoints(hwnd, GetAncestor(hwnd, GA_PARENT), &corner, 1);
  RECT outer{corner.x, corner.y, corner.x + size.width, corner.y + size.height};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  // A child window's menu handle is its control id.
  const bool hasMenu = !(style & WS_CHILD) && GetMenu(hwnd) != nullptr;
  AdjustWindowRectEx(&outer, style, hasMenu ? TRUE : FALSE, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
  MoveWindow(hwnd, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, TRUE);
}

void Win32WindowSystem::Move(WindowHandle window, Rect rect, bool repaint) {
  MoveWindow(ToHwnd(window), rect.left, rect.top, rect.Width(), rect.Height(), repaint ? TRUE : FALSE);
}

std::span<const std::uint8_t> Win32WindowSystem::DialogTemplate(int id) const {
  return ProgramResource(ResourceType::Dialog, static_cast<std::uint16_t>(id));
}

}  // namespace platform::win32

namespace platform::ui {

namespace {
win32::Win32WindowSystem& TheWin32WindowSystem() {
  static win32::Win32WindowSystem system;
  return system;
}
}  // namespace

WindowSystem& NativeWindowSystem() { return TheWin32WindowSystem(); }

WindowInspection& NativeWindowInspection() { return TheWin32WindowSystem(); }

}  // namespace platform::ui
