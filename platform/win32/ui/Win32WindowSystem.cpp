// The dialog framework on real Win32: modal dialogs from the templates in
// the program's resource section, messages, geometry, fonts, message boxes
// and the notification-area icon.
#include <windows.h>
// commctrl.h and shellapi.h need windows.h first.
#include <commctrl.h>
#include <shellapi.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Resources.h"
#include "platform/ui/NativeWindowSystem.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"
#include "platform/win32/ui/Handles.h"

namespace platform::ui {

namespace {

using win32::FromHfont;
using win32::FromHicon;
using win32::FromHwnd;
using win32::ToHfont;
using win32::ToHicon;
using win32::ToHwnd;

static_assert(kNotifyIconRecordSize == NOTIFYICONDATAW_V2_SIZE);
static_assert(Msg::NotificationAreaCreated >= WM_USER && Msg::NotificationAreaCreated < WM_APP);

// The shell broadcasts this registered message to every top-level window
// once it has created its notification area anew (after Explorer restarted).
UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

// The callback message of the window's notification-area icon, kept with
// the window while its icon is in NOTIFYICON_VERSION_4.
constexpr const wchar_t* kIconCallbackProperty = L"Orvex.NotifyIconCallback";

// Gives the messages of the shell the form the framework promises
// (WindowSystem::NotifyIcon). The icon is set to NOTIFYICON_VERSION_4, in
// which the shell sends the event in the low word of lParam and the icon id
// in its high word (wParam holds the icon's anchor point on the screen); the
// framework hands on wParam the icon id and lParam the event, as in the
// shell's oldest mode.
void TranslateShellMessage(HWND window, UINT& message, WPARAM& wParam, LPARAM& lParam) {
  if (message == TaskbarCreatedMessage()) {
    message = Msg::NotificationAreaCreated;
    wParam = 0;
    lParam = 0;
    return;
  }
  if (message < WM_USER) return;
  const auto callback = reinterpret_cast<UINT_PTR>(GetPropW(window, kIconCallbackProperty));
  if (callback == 0 || message != callback) return;
  wParam = HIWORD(lParam);
  lParam = LOWORD(lParam);
}

// Every dialog of the framework runs through this procedure; the dialog's
// host rides in the window's user data from the creation message on.
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
  auto* host = reinterpret_cast<DialogHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) RemovePropW(window, kIconCallbackProperty);
  if (!host) return FALSE;
  TranslateShellMessage(window, message, wParam, lParam);
  MessageResult result = 0;
  const bool handled =
      host->HandleDialogMessage(FromHwnd(window), message, wParam, message == WM_INITDIALOG ? 0 : lParam, result);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (!handled) return FALSE;
  // The creation message answers directly (whether to set the focus); any
  // other result reaches the sender through the dialog's result slot.
  if (message == WM_INITDIALOG) return result;
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}

class Win32WindowSystem final : public WindowSystem, private ResourceModule {
 public:
  Win32WindowSystem() {
    // The manifest asks for version 6 of the common controls; registering
    // their window classes once before the first dialog is the documented
    // way to have the dialogs' buttons, edits and lists drawn by it, in the
    // user's visual style.
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
  }

  const ResourceModule& ProgramResources() override { return *this; }

  MessageResult RunModalDialog(int templateId, WindowHandle owner, DialogHost& host) override {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), ToHwnd(owner), DialogProcedure,
                           reinterpret_cast<LPARAM>(&host));
  }

  bool EndDialog(WindowHandle dialog, MessageResult result) override {
    return ::EndDialog(ToHwnd(dialog), result) != FALSE;
  }

  MessageResult Send(WindowHandle window, MessageId message, WParam wParam, LParam lParam) override {
    return SendMessageW(ToHwnd(window), message, wParam, lParam);
  }

  bool Post(WindowHandle window, MessageId message, WParam wParam, LParam lParam) override {
    return PostMessageW(ToHwnd(window), message, wParam, lParam) != FALSE;
  }

  bool WaitAnsweringSentMessages(const std::function<bool()>& wait) override {
    const win32::UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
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

  bool Exists(WindowHandle window) override { return IsWindow(ToHwnd(window)) != FALSE; }

  bool SetTimer(WindowHandle window, TimerId id, std::uint32_t intervalMs) override {
    return ::SetTimer(ToHwnd(window), id, intervalMs, nullptr) != 0;
  }

  void KillTimer(WindowHandle window, TimerId id) override { ::KillTimer(ToHwnd(window), id); }

  WindowHandle DialogItem(WindowHandle dialog, int id) override { return FromHwnd(GetDlgItem(ToHwnd(dialog), id)); }

  int ControlId(WindowHandle control) override { return GetDlgCtrlID(ToHwnd(control)); }

  WindowHandle FirstChild(WindowHandle window) override { return FromHwnd(GetWindow(ToHwnd(window), GW_CHILD)); }

  WindowHandle NextSibling(WindowHandle window) override {
    return FromHwnd(GetWindow(ToHwnd(window), GW_HWNDNEXT));
  }

  void Enable(WindowHandle window, bool enable) override { EnableWindow(ToHwnd(window), enable ? TRUE : FALSE); }

  bool IsEnabled(WindowHandle window) override { return IsWindowEnabled(ToHwnd(window)) != FALSE; }

  void Show(WindowHandle window, ShowCommand command) override {
    ShowWindow(ToHwnd(window), command == ShowCommand::Show ? SW_SHOW : SW_HIDE);
  }

  bool IsVisible(WindowHandle window) override { return IsWindowVisible(ToHwnd(window)) != FALSE; }

  bool BringToForeground(WindowHandle window) override { return SetForegroundWindow(ToHwnd(window)) != FALSE; }

  bool AllowForeground(WindowHandle window) override {
    DWORD process = 0;
    if (GetWindowThreadProcessId(ToHwnd(window), &process) == 0) return false;
    return AllowSetForegroundWindow(process) != FALSE;
  }

  void FlashUntilActivated(WindowHandle window) override {
    FLASHWINFO flash{};
    flash.cbSize = sizeof(flash);
    flash.hwnd = ToHwnd(window);
    flash.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
    FlashWindowEx(&flash);
  }

  void Focus(WindowHandle window) override { SetFocus(ToHwnd(window)); }

  Rect ClientRect(WindowHandle window) override {
    RECT rect{};
    GetClientRect(ToHwnd(window), &rect);
    return FromRect(rect);
  }

  Point ClientToScreen(WindowHandle window, Point point) override {
    POINT converted{point.x, point.y};
    ::ClientToScreen(ToHwnd(window), &converted);
    return {converted.x, converted.y};
  }

  Rect ChildRect(WindowHandle child) override {
    RECT rect{};
    GetWindowRect(ToHwnd(child), &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(ToHwnd(child)), reinterpret_cast<POINT*>(&rect), 2);
    return FromRect(rect);
  }

  Rect OuterRect(Rect client, std::uint32_t style, bool hasMenu, std::uint32_t exStyle) override {
    RECT rect{client.left, client.top, client.right, client.bottom};
    AdjustWindowRectEx(&rect, style, hasMenu ? TRUE : FALSE, exStyle);
    return FromRect(rect);
  }

  void Move(WindowHandle window, Rect rect, bool repaint) override {
    MoveWindow(ToHwnd(window), rect.left, rect.top, rect.Width(), rect.Height(), repaint ? TRUE : FALSE);
  }

  FontHandle NewFont(const FontDescription& font) override {
    return FromHfont(CreateFontW(font.height, 0, 0, 0, font.weight, font.italic ? TRUE : FALSE, FALSE, FALSE,
                                 font.charSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, win32::AsWide(font.faceName)));
  }

  void DeleteFont(FontHandle font) override { DeleteObject(ToHfont(font)); }

  FontMeasure MeasureFont(WindowHandle window, FontHandle font, std::string_view sample) override {
    // A drawing context of the window outside of painting: GetDC leaves
    // the window's update region alone, so nothing is left unpainted.
    const HWND hwnd = ToHwnd(window);
    const HDC context = GetDC(hwnd);
    if (!context) return {};
    const HGDIOBJ previous = SelectObject(context, ToHfont(font));
    TEXTMETRICA metrics{};
    GetTextMetricsA(context, &metrics);
    SIZE extent{};
    GetTextExtentPointA(context, sample.data(), static_cast<int>(sample.size()), &extent);
    SelectObject(context, previous);
    ReleaseDC(hwnd, context);
    return {static_cast<int>(metrics.tmHeight), static_cast<int>(extent.cx)};
  }

  IconImages LoadIconResource(int id) override {
    const std::lock_guard lock(iconsMutex_);
    const auto loaded = icons_.find(id);
    if (loaded != icons_.end()) return loaded->second;
    const IconImages icons{LoadIconAtSize(id, SM_CXICON, SM_CYICON), LoadIconAtSize(id, SM_CXSMICON, SM_CYSMICON)};
    if (icons.bigIcon != IconHandle::None && icons.smallIcon != IconHandle::None) icons_.emplace(id, icons);
    return icons;
  }

  int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption,
                     std::uint32_t style) override {
    const std::u16string textZ(text);
    const std::u16string captionZ(caption);
    return MessageBoxW(ToHwnd(owner), win32::AsWide(textZ), captionZ.empty() ? nullptr : win32::AsWide(captionZ),
                       style);
  }

  bool NotifyIcon(NotifyIconAction action, const NotifyIconRecord& record) override {
    NOTIFYICONDATAW data{};
    data.cbSize = record.size;
    data.hWnd = ToHwnd(record.owner);
    data.uID = record.iconId;
    // In NOTIFYICON_VERSION_4 the shell shows the tooltip only when asked to.
    data.uFlags = record.flags | ((record.flags & NIF_TIP) ? NIF_SHOWTIP : 0);
    data.uCallbackMessage = record.callbackMessage;
    data.hIcon = ToHicon(record.icon);
    CopyText(record.tip, data.szTip);
    CopyText(record.info, data.szInfo);
    data.uTimeout = record.timeout;
    CopyText(record.infoTitle, data.szInfoTitle);
    data.dwInfoFlags = record.infoFlags;
    const DWORD command = action == NotifyIconAction::Add      ? NIM_ADD
                          : action == NotifyIconAction::Modify ? NIM_MODIFY
                                                               : NIM_DELETE;
    const bool done = Shell_NotifyIconW(command, &data) != FALSE;
    if (action == NotifyIconAction::Delete) RemovePropW(data.hWnd, kIconCallbackProperty);
    if (action == NotifyIconAction::Add) AfterIconAdded(data, record.callbackMessage, done);
    return done;
  }

 private:
  std::span<const std::uint8_t> DialogTemplate(int id) const override {
    return ProgramResource(ResourceType::Dialog, static_cast<std::uint16_t>(id));
  }

  static Rect FromRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

  // The icon's image made for that size (the resources hold 16, 32 and 48
  // pixels). Not shared (LR_SHARED): the system's cache of shared images
  // gives the first image loaded for a resource, whatever size is asked
  // for; LoadIconResource keeps each one instead.
  static IconHandle LoadIconAtSize(int id, int widthMetric, int heightMetric) {
    return FromHicon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                                   GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric),
                                                   LR_DEFAULTCOLOR)));
  }

  // What every icon needs besides the record, each time it is added.
  static void AfterIconAdded(NOTIFYICONDATAW data, UINT callbackMessage, bool added) {
    // The version that delivers the keyboard's events (Space or Enter on the
    // icon, the context-menu key) to the window; the shell forgets it with
    // the icon. A shell that does not know it keeps the oldest mode, whose
    // events need no translation.
    data.uVersion = NOTIFYICON_VERSION_4;
    if (added && Shell_NotifyIconW(NIM_SETVERSION, &data)) {
      SetPropW(data.hWnd, kIconCallbackProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(callbackMessage)));
    } else {
      RemovePropW(data.hWnd, kIconCallbackProperty);
    }
    // Also when the add failed: a notification area that does not exist yet
    // announces itself with the broadcast, and the window adds the icon then.
    // The program runs elevated and Explorer does not: without this, the
    // message filter of an elevated window drops the icon's events and the
    // broadcast of a restarted Explorer, which come from the lower level.
    ChangeWindowMessageFilterEx(data.hWnd, callbackMessage, MSGFLT_ALLOW, nullptr);
    ChangeWindowMessageFilterEx(data.hWnd, TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
  }

  // Icons loaded so far by resource id, for the life of the process.
  std::mutex iconsMutex_;
  std::map<int, IconImages> icons_;

  template <std::size_t N>
  static void CopyText(const std::array<char16_t, N>& from, WCHAR (&to)[N]) {
    for (std::size_t i = 0; i < N; ++i) to[i] = static_cast<WCHAR>(from[i]);
  }
};

}  // namespace

WindowSystem& NativeWindowSystem() {
  static Win32WindowSystem system;
  return system;
}

}  // namespace platform::ui
