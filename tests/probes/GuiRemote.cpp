// gui_remote (Windows build): looks at and talks to the program's windows
// from outside, for tools/sessions/gui-session.sh, the way another program
// of the user's session can:
//   gui_remote wait TITLE visible|hidden [MS]   waits (default 10 minutes)
//                                                until a top-level window has
//                                                exactly TITLE and that
//                                                visibility
//   gui_remote wait TITLE gone [MS]              ... until there is none
//   gui_remote post TITLE MESSAGE WPARAM LPARAM  posts a message to it
//   gui_remote text TITLE CONTROL                prints a control's text (UTF-8,
//                                                line ends as they are)
//   gui_remote click TITLE CONTROL               clicks an enabled, visible
//                                                button of the window
//   gui_remote set TITLE CONTROL TEXT            replaces a control's text
//   gui_remote click-balloon TITLE CONTROL [MS]  clicks, then waits (default
//                                                10 minutes) until a
//                                                notification balloon shows
//                                                that was not there before
//                                                the click
//   gui_remote time TITLE CONTROL NEWTITLE visible|hidden
//                                                clicks, then prints the
//                                                milliseconds until the
//                                                window has NEWTITLE and
//                                                that visibility
//   gui_remote items TITLE CONTROL               prints a list box's items, one a line
//   gui_remote shortcut programs|desktop RELPATH prints the fields of the shell link
//                                                RELPATH (from "\\") of that
//                                                special folder; 1 when it is missing
//   gui_remote await-event NAME [MS]             holds the named event NAME
//                                                (made if need be), prints
//                                                "holding", then waits
//                                                (default 10 minutes) until
//                                                it is set and prints "set"
// Numbers may be decimal or 0x-hexadecimal. Exit code 0 on success, 1 when
// the window did not come or is not there, 2 for a wrong command line.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <set>
#include <string>

#include "platform/win32/ComPtr.h"

namespace {

// A program under wine on a machine whose cores are busy with builds gets a
// small share of them: what takes 3 s alone can take minutes. The limit only
// ends a wait for a window that is not coming.
constexpr DWORD kDefaultWaitMs = 600000;
constexpr DWORD kLookEveryMs = 50;

long long Number(const wchar_t* text) { return std::wcstoll(text, nullptr, 0); }

// 1 for "visible", 0 for "hidden", -1 for anything else.
int Visibility(const std::wstring& word) { return word == L"visible" ? 1 : word == L"hidden" ? 0 : -1; }

HWND FindTopLevel(const wchar_t* title) { return FindWindowW(nullptr, title); }

// Nothing announces another program's window to us: look until `found`
// holds or the time (on the clock, however slowly this process is
// scheduled) is up.
template <typename Found>
bool LookUntil(Found found, DWORD timeoutMs, DWORD lookEveryMs) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (found()) return true;
    if (GetTickCount64() - start >= timeoutMs) return false;
    Sleep(lookEveryMs);
  }
}

HWND WaitForWindow(const wchar_t* title, bool visible, DWORD timeoutMs, DWORD lookEveryMs) {
  HWND window = nullptr;
  const bool found = LookUntil(
      [&] {
        window = FindTopLevel(title);
        return window && (IsWindowVisible(window) != FALSE) == visible;
      },
      timeoutMs, lookEveryMs);
  return found ? window : nullptr;
}

bool WaitUntilGone(const wchar_t* title, DWORD timeoutMs) {
  return LookUntil([&] { return !FindTopLevel(title); }, timeoutMs, kLookEveryMs);
}

int Wait(const wchar_t* title, bool visible, DWORD timeoutMs) {
  const HWND window = WaitForWindow(title, visible, timeoutMs, kLookEveryMs);
  if (!window) return 1;
  std::printf("%p\n", static_cast<void*>(window));
  return 0;
}

int Post(const wchar_t* title, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = FindTopLevel(title);
  return window && PostMessageW(window, message, wParam, lParam) ? 0 : 1;
}

void PrintUtf8(const std::wstring& text) {
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
  // The text's own CR LF must not become CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::printf("\n");
}

int Text(const wchar_t* title, int control) {
  const HWND item = GetDlgItem(FindTopLevel(title), control);
  if (!item) return 1;
  // GetWindowText does not ask a control of another process for its text.
  const auto length = SendMessageW(item, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(SendMessageW(item, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  PrintUtf8(text);
  return 0;
}

int Items(const wchar_t* title, int control) {
  const HWND list = GetDlgItem(FindTopLevel(title), control);
  if (!list) return 1;
  const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring item(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    item.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
    PrintUtf8(item);
  }
  return 0;
}

int Shortcut(const std::wstring& folder, const wchar_t* relative) {
  wchar_t base[MAX_PATH];
  const int csidl = folder == L"programs" ? CSIDL_PROGRAMS : CSIDL_DESKTOP;
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, 0, base))) return 1;
  const std::wstring path = std::wstring(base) + relative;
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return 1;
  // COM for the rest of this short-lived process.
  CoInitialize(nullptr);
  platform::win32::ComPtr<IShellLinkW> link;
  platform::win32::ComPtr<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Receive())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, file.Receive())) || FAILED(file->Load(path.c_str(), STGM_READ)))
    return 1;
  wchar_t text[1024];
  int icon = -1;
  link->GetPath(text, 1024, nullptr, SLGP_RAWPATH);
  PrintUtf8(L"target=" + std::wstring(text));
  link->GetArguments(text, 1024);
  PrintUtf8(L"arguments=" + std::wstring(text));
  link->GetWorkingDirectory(text, 1024);
  PrintUtf8(L"folder=" + std::wstring(text));
  link->GetIconLocation(text, 1024, &icon);
  PrintUtf8(L"icon=" + std::wstring(text) + L"," + std::to_wstring(icon));
  link->GetDescription(text, 1024);
  PrintUtf8(L"description=" + std::wstring(text));
  return 0;
}

// What the dialog gets when the user clicks the button: BN_CLICKED from it.
int Click(const wchar_t* title, int control) {
  const HWND window = FindTopLevel(title);
  const HWND button = window ? GetDlgItem(window, control) : nullptr;
  if (!button || !IsWindowEnabled(button) || !IsWindowVisible(button)) return 1;
  return PostMessageW(window, WM_COMMAND, MAKEWPARAM(control, BN_CLICKED), reinterpret_cast<LPARAM>(button)) ? 0 : 1;
}

int SetText(const wchar_t* title, int control, const wchar_t* text) {
  const HWND item = GetDlgItem(FindTopLevel(title), control);
  return item && SendMessageW(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? 0 : 1;
}

// The notification area shows a balloon as a tooltip window in balloon
// style; each balloon gets a window of its own.
std::set<HWND> VisibleBalloons() {
  std::set<HWND> balloons;
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        if (std::wstring(className) == TOOLTIPS_CLASSW && IsWindowVisible(window) &&
            (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON))
          reinterpret_cast<std::set<HWND>*>(found)->insert(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&balloons));
  return balloons;
}

int ClickThenWaitForNewBalloon(const wchar_t* title, int control, DWORD timeoutMs) {
  const std::set<HWND> before = VisibleBalloons();
  if (Click(title, control) != 0) return 1;
  HWND newBalloon = nullptr;
  const bool found = LookUntil(
      [&] {
        for (const HWND balloon : VisibleBalloons())
          if (!before.contains(balloon)) newBalloon = balloon;
        return newBalloon != nullptr;
      },
      timeoutMs, kLookEveryMs);
  if (!found) return 1;
  std::printf("%p\n", static_cast<void*>(newBalloon));
  return 0;
}

// For the benchmarks: the time from the click to the window's new title,
// looked for every millisecond.
int TimeClick(const wchar_t* title, int control, const wchar_t* newTitle, bool visible) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (Click(title, control) != 0 || !WaitForWindow(newTitle, visible, kDefaultWaitMs, 1)) return 1;
  QueryPerformanceCounter(&end);
  std::printf("%.1f\n",
              1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  return 0;
}

// Another program sets the event while this one holds it: a named event
// lives only as long as some process holds it.
int AwaitEvent(const wchar_t* name, DWORD timeoutMs) {
  const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name);
  if (!event) return 1;
  std::printf("holding\n");
  std::fflush(stdout);
  const bool set = WaitForSingleObject(event, timeoutMs) == WAIT_OBJECT_0;
  if (set) std::printf("set\n");
  CloseHandle(event);
  return set ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"wait" && (argc == 4 || argc == 5) && std::wstring(argv[3]) == L"gone")
    return WaitUntilGone(argv[2], argc == 5 ? static_cast<DWORD>(Number(argv[4])) : kDefaultWaitMs) ? 0 : 1;
  if (command == L"wait" && (argc == 4 || argc == 5) && Visibility(argv[3]) >= 0)
    return Wait(argv[2], Visibility(argv[3]) == 1, argc == 5 ? static_cast<DWORD>(Number(argv[4])) : kDefaultWaitMs);
  if (command == L"post" && argc == 6) {
    return Post(argv[2], static_cast<UINT>(Number(argv[3])), static_cast<WPARAM>(Number(argv[4])),
                static_cast<LPARAM>(Number(argv[5])));
  }
  if (command == L"text" && argc == 4) return Text(argv[2], static_cast<int>(Number(argv[3])));
  if (command == L"set" && argc == 5) return SetText(argv[2], static_cast<int>(Number(argv[3])), argv[4]);
  if (command == L"click" && argc == 4) return Click(argv[2], static_cast<int>(Number(argv[3])));
  if (command == L"click-balloon" && (argc == 4 || argc == 5))
    return ClickThenWaitForNewBalloon(argv[2], static_cast<int>(Number(argv[3])),
                                      argc == 5 ? static_cast<DWORD>(Number(argv[4])) : kDefaultWaitMs);
  if (command == L"time" && argc == 6 && Visibility(argv[5]) >= 0)
    return TimeClick(argv[2], static_cast<int>(Number(argv[3])), argv[4], Visibility(argv[5]) == 1);
  if (command == L"items" && argc == 4) return Items(argv[2], static_cast<int>(Number(argv[3])));
  if (command == L"shortcut" && argc == 4) return Shortcut(argv[2], argv[3]);
  if (command == L"await-event" && (argc == 3 || argc == 4))
    return AwaitEvent(argv[2], argc == 4 ? static_cast<DWORD>(Number(argv[3])) : kDefaultWaitMs);
  std::fprintf(stderr,
               "usage: gui_remote wait|post|text|set|click|click-balloon|time|items|shortcut|await-event ...\n");
  return 2;
}
